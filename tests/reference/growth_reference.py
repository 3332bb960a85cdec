# Prints the reference results of the flocks of tests/core/growth_run_test.cpp.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from growth_model import *

def scenB():
    m = typical(0)
    m.DietChangeBasis = 1
    m.DietAmount = [0, 0.4, 1.6, 0, 0, 0]
    m.TargetKind = 1; m.TargetValue = 2500
    m.WeekTemp = [0, 33, 29, 25, 24, 23] + [22]*10
    m.Density[0] = 14; m.Density[1] = 12
    m.MaintAdj = [0, 0.05, -0.03]
    for s in range(3): m.DietEnergy[s][2] = 0
    for s in range(3): m.DietEndAge[s][1] = 10; m.DietEndAge[s][2] = 24
    m.DilutionOn = True; m.DilutionIng = 1
    dil = [3100, 12, 0.55, 0.28, 0.35, 0.15, 0.9, 0.55, 0.45, 0.2, 0.35, 0.8, 0.45, 0.55]
    for k in range(1, 15): m.NutMatrix[k+1][1] = dil[k-1]
    m.IngPrice[1] = 0.2
    m.Dilution[2] = [15, 5, 0.5]
    m.Dilution[3] = [0, 10, 0]
    m.MillHaulCost = 0.01
    return m

def scenC():
    m = typical(2)
    m.TargetValue = 80
    m.AABasis = 1; m.CalibEnergyAdj = 0.02
    return m

def scenD():
    m = typical(1)
    m.TargetKind = 2; m.TargetValue = 3.0
    return m

for name, f, sex in (("males 42 days", lambda: typical(1), 1), ("females 42 days", lambda: typical(2), 2),
                     ("mixed 42 days", lambda: typical(0), 0), ("warm, crowded, diluted, by amount", scenB, 0),
                     ("females 80 days", scenC, 2), ("males to 3 kg of feed", scenD, 1)):
    r = run(f())
    D = r['D']
    print(name, "D", D, "FinalAge %.12g FinalWeight %.12g FeedGain %.12g" % (r['FinalAge'], r['FinalWeight'], r['FeedGain']))
    print("  BW", ", ".join("%.10g" % r['BW'][sex][d] for d in (1, 2, 3, 7, 10, 14, 20, 21, 28, 30, 35, 40, 42, 50, 60, 70, 75, 80) if d <= D))
    print("  FI99", ", ".join("%.12g" % x for x in r['tot']))
    print("  DietFeed", ", ".join("%.12g" % x for x in r['DietFeed'][1:4]))
    print("  DilFeed", ", ".join("%.12g" % r['DilFeed'][sex][k] for k in (1,2,3)))
    print("  Cum", "%.12g" % r['Cum'][sex][D], "%.12g" % r['Cum'][sex][D-1])
    print("  parts", ", ".join("%.10g" % r['PartWt'][(sex, p, D)] for p in (2, 12, 14, 18, 21, 27, 28)))
    if sex == 0:
        print("  males", "%.10g %.10g" % (r['BW'][1][D], r['BW'][2][D]))
