1, ME kcal/kg
2, Crude Protein
3, Lysine
30, Calcium, total
