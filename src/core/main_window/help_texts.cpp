// The guidance pages of the main window's tabs, in English and Portuguese.
#include "core/main_window/help_texts.h"

#include <array>

namespace avistrel::core {

namespace {

// Builds the guidance text of a tab from constant tables and works out the size of the label that
// shows it. A page is an array of Paragraph entries, and a Topic ties that array to its length and
// closing line feeds. One table of topics exists for each language, both in the same topic order,
// so helpText picks the table by language, the page by topic number, and joins the paragraphs into
// one string. helpLayout is independent of the text and works from the window's measurements
// alone. The tables are never written to, so calls share no changing state.
struct Paragraph {
    // Line feeds put in front of the paragraph: 0 opens a page, 1 starts a new line, 2 leaves one
    // blank line and 3 leaves two. It must not be negative, as helpText converts it to an unsigned
    // count.
    int lineFeedsBefore;
    // Points to a string literal, which lives as long as the program, so nobody frees it. It must
    // not be null, because helpText appends it as a C string.
    const char* text;
};

// Ties a page's paragraphs to their number, because a pointer to the first paragraph does not
// carry the array's length.
struct Topic {
    // First element of one of the arrays below; the Topic does not own it.
    const Paragraph* paragraphs;
    // Kept by hand and must match the array. A paragraph added without raising it is silently left
    // off the end of the page; a figure too high makes helpText read past the array.
    int count;
    // Line feeds after the last paragraph; 1 ends the page with a line break, 0 ends it on the
    // text itself.
    int lineFeedsAfter;
};

// Calibration page, 11 paragraphs. The gaps group the steps: naming, values and flock data,
// running and saving, then the optional weights set off by three line feeds. Neighbouring literals
// are joined by the compiler with nothing between them, so a piece that breaks inside a sentence
// must keep its closing space or two words run together.
constexpr Paragraph kEnTopic0[] = {
    {0,
     "This is the first step in accurately predicting growth with your diets.  Use Carefully Averaged Values "
     "to do this."},
    {2,
     "Select a Name for the Location that will be useful to you.  You will track feed costs and flock growth "
     "of this location."},
    {2,
     "Set the values you want to use, weights, energy, available or total amino acid values, and milling "
     "and hauling costs per unit of feed."},
    {1,
     "Select the flock sex, Final Live Weight, Age and Feed Conversion.  Mortality effects are in this value "
     "and not otherwise tracked."},
    {1, "Enter the Nutrient Contents of your Diets (Energy and Amino Acids are all that are required."},
    {1, "If you do not track an amino acid, put in a zero (non-limiting)."},
    {2,
     "When the data are entered, click [Run Calibration].  When finished, the accuracy of fit is shown in "
     "the Computed Feed Conversion Value. "},
    {1, "Click on [Save Calibration] when finished or [Save without Calibration] if not finished.  "},
    {3,
     "To Calibrate using Known Weights throughout the Growout, Click on [Calibrate with Weights] and enter "
     "the day of weighing and the weights."},
    {1, "Do not enter any weights if you do not want to use this"},
    {2,
     "Once you have a Calibration, visited the [Set Values] menu and entered [Define Carcass Parts and "
     "Value] "
     "and run the [Current Calc.], a [Calibrate Carcass Yield] will be available to change yields."},
};

// Current-flock page, 9 paragraphs one line feed apart. What it says about double-clicking a feed
// cost or a nutrient is carried out by currFeedDoubleClick, rows 2 and 4 onward, so a change of
// behaviour there needs this wording and its Portuguese twin changed as well.
constexpr Paragraph kEnTopic1[] = {
    {0,
     "Each location is independent, with its own growth expectations (calibration), diets, nutrient matrix "
     "and cost.  You can load a matrix, diets or diet restrictions from other locations, to save time or to "
     "compare outcomes."},
    {1, "If a location was calibrated for mixed sex, the males and females can be evaluated independently."},
    {1,
     "Growth is dependent on the nutrient content and amount of each feed.  The amount can be defined by "
     "weight or day of change (based on whole days),  Double click on the feed weight or day in the left "
     "hand grid, and the program will show the day of change (in tenths of days) or the feed weight, "
     "respectively.  Whether the diets change by age or by feed amount comes with the location's settings "
     "file (the demo's diets change by age)."},
    {1,
     "Final flock weight can be determined by the [Growth Target], set in the left most column, above the "
     "[Flock Final Weight] and [Cost / Bird] boxes.  The end of growth for the flock can be determined by a "
     "Live Weight target, by the amount of feed given or Feed Intake or by a Flock Age target."},
    {1, "Click [Current Calc.] to get the growth and cost for a set of diets."},
    {1,
     "Double clicking on the various numbers may reveal more information.  Double click on the Flock Feed "
     "Conversion value and see the Energy used per unit weight and the feed cost per kcal.  Click on the "
     "Final Age value and see the days of feed change. "},
    {1,
     "Double Click on a Feed Cost value in the grid and see the cost of that feed and, in [More Info], the "
     "cost of each ingredient in that amount of that feed."},
    {1,
     "Double click on any nutrient and you will see the minimum and maximum restrictions and the shadow "
     "price.  Click on [More Info] to see which ingredients contribute how much of this nutrient."},
    {1,
     "Flock Splitting and Thinning are set using the Flock Definition Menu item.  Diet Dilution is set using "
     "that Menu item.  The Menu Line is along the top of the window."},
};

// Optimisation page, 8 paragraphs separated by blank lines. The 2 it tells the user to type goes
// into column 2 of the optimisation grid, the column for which optFocus greys the two bounds; the
// digit in the text has to stay in step with the grid's rule.
constexpr Paragraph kEnTopic2[] = {
    {0,
     "Be sure to run [Current Calc.] with the same Live Weight, Sex, and Initial Diet for the correct "
     "comparisons, after running."},
    {2,
     "On the Grid, you can set a fixed value by typing 2 under Optimize on its row (an empty cell lets the "
     "value vary).  This will not let the value vary."},
    {2,
     "In all optimizations, at least one value will be found to be at the minimum.  Use Minimum and Maximum "
     "values that are comfortable."},
    {2,
     "To set a Maximum Kestovarn, click on the [Set Kestovarn] box to put a check on it.  The program will "
     "ask for the target Kestovarn and if you will accept a lower Kestovarn at a lower cost."},
    {2,
     "To see the values of Amino Acids the program would suggest, click on the [Optimize Amino Acids] box.  "
     "This will run much longer."},
    {2,
     "Clicking the [Set Limits on Age or Withdrawal Time] box will put a check on the box and open a window "
     "where you can set minimum and maximum final ages OR withdrawal times for the last diet."},
    {2,
     "Clicking the [Fix Carcass Composition] box will check it: the optimization keeps at least the breast "
     "meat and leg meat of the last run, or, with carcass values in use, looks for the highest value "
     "carcass. "
     "[Reset Carcass Values] changes those minimums.  The carcass part definitions and values are reviewed, "
     "and saved for the session or to file, with [Set Values] > [Define Carcass Parts and Value]."},
    {2, "Uncheck any box to remove that optimization restriction."},
};

// Page on the tracking, matrix, nutrient and plot windows, 5 paragraphs. Names in square brackets
// quote what the user sees on the controls, so renaming a control means editing the bracketed text
// too.
constexpr Paragraph kEnTopic3[] = {
    {0,
     "[Keep Track] opens a window that keeps track of each outcome when you run [Current Calc.].  It keeps "
     "the initial outcome, and the last two outcomes.  This way, you can explore different feeding ideas and "
     "keep track of the cost of the initial set up and the latest changes."},
    {2,
     "[Show Ingredient Matrix] opens a window for editing the matrix and cost information.  Also, it has the "
     "Ingredient Minimum and Maximum Specifications for each diet."},
    {2, "[Show Nutrient Specs] opens a window for editing the nutrient specifications for each diet."},
    {2,
     "Plot Current Feed generates plots due to variation of one feed at a time.  With one feed at a time, "
     "feed specifications are changed to generate a grid of outcomes from low energy to high energy and low "
     "protein to high protein (keeping the amino acid requirements in ratio).  Plots are available of feed "
     "conversion, age, bird cost, carcass part percents and feed conversion to cost.  You can look at the "
     "plots for each diet and each variable to see the impact of changing energy or protein in that diet. "},
    {2,
     "[Plot Daily] plots the cost of a bird daily and the daily intake of any nutrient, including energy, "
     "for the diets fed.  One can look at the impact of diet change on the intake of amino acids, energy, "
     "calcium and other nutrients.  Dramatic changes with diet change may be an indication of too large a "
     "change."},
};

// Ingredient-analysis page, 5 paragraphs. The three steps of the work, from choosing ingredients
// to reading the results, follow one another closely, and a blank line sets off the closing
// remarks. The limit of four ingredients is repeated in the wording, in both languages.
constexpr Paragraph kEnTopic4[] = {
    {0,
     "This tab finds how much more energy and protein up to four ingredients of the current diets must give "
     "for the flock to reach the weight, feed conversion and age you observed.  Run [Current Calc.] on the "
     "Current Flock tab first."},
    {2,
     "Click [Select Current  Ingredients to be analyzed - Up to 4  - Click Here to Transfer From Control "
     "Diet] to copy the current formulas into the grid, then tick up to four ingredients to test."},
    {1,
     "Type the [Flock Final Weight], the [Flock Feed Conversion] and the [Final Age] the flock reached, then "
     "click [Run Analysis].  The analysis grows the flock many times and can take a few minutes."},
    {1,
     "The [Results] grid shows, for each tested ingredient, the rise of its energy and of its protein, in "
     "per cent, that fits the flock best, the outcome of the best fit and the adjusted diets."},
    {2,
     "[Review Outcome] takes the tested ingredients and their fitted values to the window that works out "
     "their value.  [Click Here for List of Ingredients to select One Added to The Control] shows the "
     "ingredient list."},
};

// Portuguese counterpart of kEnTopic0, with the same 11 entries and the same line feeds: 0, 2, 2,
// 1, 1, 1, 2, 1, 3, 1, 2. The Portuguese paragraphs begin with a space inside the literal, which
// helpText keeps, so they show slightly indented where the English ones do not.
constexpr Paragraph kPtTopic0[] = {
    {0,
     " Este é o primeiro passo para prever com precisão o crescimento com as suas dietas.  Use valores "
     "médios apurados com cuidado."},
    {2,
     " Escolha para o local um nome que lhe seja útil.  Você vai acompanhar os custos de ração e o "
     "crescimento dos lotes deste local."},
    {2,
     " Defina os valores que deseja usar: pesos, energia, aminoácidos totais ou digestíveis, e os custos de "
     "fabricação e frete por unidade de ração."},
    {1,
     " Escolha o sexo do lote, o peso vivo final, a idade e a conversão alimentar.  O efeito da mortalidade "
     "já está nesse valor e não é considerado de outra forma."},
    {1, " Informe os nutrientes das suas dietas (só a energia e os aminoácidos são obrigatórios)."},
    {1, " Se você não acompanha um aminoácido, informe zero (não limitante)."},
    {2,
     " Com os dados informados, clique em [Executar Calibração].  Ao final, a qualidade do ajuste aparece "
     "na [Conv. Alimentar Calculada]. "},
    {1, " Clique em [Salvar Calibração] ao terminar, ou em [Salvar sem Calibração] se ainda não terminou.  "},
    {3,
     " Para calibrar com pesos conhecidos ao longo do lote, clique em [Calibrar com Pesos] e informe o dia "
     "da pesagem e os pesos."},
    {1, " Não informe nenhum peso se não quiser usar este recurso."},
    {2,
     " Depois de ter uma calibração, de definir as partes da carcaça em [Definir Valores] > [Definir Partes "
     "da Carcaça e Valor] e de executar o [Cálculo Atual], o botão [Calibrar Rend. Carcaça] fica disponível "
     "para ajustar os rendimentos."},
};

// Portuguese counterpart of kEnTopic1. Bracketed names are the Portuguese captions, not
// translations made up for this page, and must follow the wording the window uses in that
// language.
constexpr Paragraph kPtTopic1[] = {
    {0,
     " Cada local é independente, com as suas próprias expectativas de crescimento (calibração), dietas, "
     "matriz de ingredientes e custos.  Você pode carregar a matriz, as dietas ou as restrições das dietas "
     "de outros locais, para ganhar tempo ou comparar resultados."},
    {1, " Se um local foi calibrado para lote misto, machos e fêmeas podem ser avaliados separadamente."},
    {1,
     " O crescimento depende dos nutrientes e da quantidade de cada dieta.  A quantidade pode ser definida "
     "pelo peso de ração ou pelo dia da troca (em dias inteiros).  Clique duas vezes no peso de ração ou no "
     "dia, na grade da esquerda, e o programa mostra o dia da troca (em décimos de dia) ou o peso de ração, "
     "respectivamente.  O arquivo de ajustes do local define se as dietas trocam por idade ou por "
     "quantidade de ração (as dietas do exemplo trocam por idade)."},
    {1,
     " O peso final do lote é dado pela [Meta de Crescimento], na coluna da esquerda, acima das caixas "
     "[Peso Final do Lote] e [Custo / Ave].  O fim do crescimento pode ser uma meta de peso vivo, a "
     "quantidade de ração fornecida (consumo) ou uma meta de idade do lote."},
    {1, " Clique em [Cálculo Atual] para obter o crescimento e o custo de um conjunto de dietas."},
    {1,
     " Clicar duas vezes nos números pode mostrar mais informações.  Clique duas vezes na conversão "
     "alimentar do lote para ver a energia consumida por unidade de peso e o custo da ração por kcal.  "
     "Clique na idade final para ver os dias de troca das dietas. "},
    {1,
     " Clique duas vezes num custo de ração da grade para ver o custo dessa dieta e, em [Mais Info.], o "
     "custo "
     "de cada ingrediente nessa quantidade de ração."},
    {1,
     " Clique duas vezes em qualquer nutriente para ver as restrições de mínimo e máximo e o preço sombra.  "
     "Clique em [Mais Info.] para ver quanto cada ingrediente fornece desse nutriente."},
    {1,
     " A divisão e o desbaste do lote são definidos no menu [Definição do Lote].  A diluição da dieta é "
     "definida no item de menu [Diluição da Dieta].  A barra de menus fica no alto da janela."},
};

// Portuguese counterpart of kEnTopic2; a paragraph added to one needs its partner in the other,
// and the count raised in both topic tables.
constexpr Paragraph kPtTopic2[] = {
    {0,
     " Antes de comparar, execute o [Cálculo Atual] com o mesmo peso vivo, o mesmo sexo e as mesmas dietas "
     "iniciais."},
    {2,
     " Na grade, você fixa um valor digitando 2 em Otimizar na linha dele (a célula vazia deixa o valor "
     "variar).  Assim o valor não varia."},
    {2,
     " Em toda otimização, pelo menos um valor fica no mínimo.  Use valores mínimos e máximos com que você "
     "se sinta seguro."},
    {2,
     " Para definir um Kestovarn máximo, clique na caixa [Definir Kestovarn] para marcá-la.  O programa "
     "pergunta o Kestovarn desejado e se você aceita um Kestovarn menor a um custo menor."},
    {2,
     " Para ver os valores de aminoácidos que o programa sugere, marque a caixa [Otimizar Aminoácidos].  A "
     "execução fica bem mais demorada."},
    {2,
     " Clicar na caixa [Limitar Idade ou Período de Retirada] marca a caixa e abre uma janela onde você "
     "define as idades finais mínima e máxima OU os períodos de retirada da última dieta."},
    {2,
     " Clicar na caixa [Fixar Composição da Carcaça] marca a caixa: a otimização mantém pelo menos a carne "
     "de peito e a carne de perna da última rodada ou, com valores de carcaça em uso, procura a carcaça de "
     "maior valor.  [Redefinir Valores da Carcaça] muda esses mínimos.  As partes da carcaça e os seus "
     "valores são revistos, e salvos para a sessão ou em arquivo, em [Definir Valores] > [Definir Partes da "
     "Carcaça e Valor]."},
    {2, " Desmarque uma caixa para retirar essa restrição da otimização."},
};

// Portuguese counterpart of kEnTopic3. Accented letters take more than one byte in UTF-8, so the
// text should not be cut or measured by bytes.
constexpr Paragraph kPtTopic3[] = {
    {0,
     " [Acompanhar] abre uma janela que guarda o resultado de cada [Cálculo Atual]: o resultado inicial e "
     "os dois últimos.  Assim você pode experimentar outras ideias de alimentação e acompanhar o custo da "
     "situação inicial e das últimas mudanças."},
    {2,
     " [Mostrar Matriz de Ingredientes] abre uma janela para editar a matriz e os preços.  Ela também tem "
     "os mínimos e máximos de cada ingrediente em cada dieta."},
    {2,
     " [Mostrar Espec. Nutrientes] abre uma janela para editar as especificações nutricionais de cada "
     "dieta."},
    {2,
     " [Gráfico da Ração Atual] gera gráficos variando uma dieta de cada vez.  Para essa dieta, as "
     "especificações mudam e formam uma grade de resultados, de energia baixa a alta e de proteína baixa a "
     "alta (mantendo os aminoácidos na mesma relação).  Há gráficos de conversão alimentar, idade, custo por "
     "ave, percentuais das partes da carcaça e conversão alimentar por custo.  Veja os gráficos de cada "
     "dieta e de cada variável para avaliar o efeito de mudar a energia ou a proteína dessa dieta. "},
    {2,
     " [Gráfico Diário] mostra o custo da ave dia a dia e o consumo diário de qualquer nutriente, inclusive "
     "a energia, com as dietas fornecidas.  Veja o efeito da troca de dieta no consumo de aminoácidos, "
     "energia, cálcio e outros nutrientes.  Mudanças bruscas na troca de dieta podem indicar uma troca "
     "grande "
     "demais."},
};

// Portuguese counterpart of kEnTopic4, with the line feeds 0, 2, 1, 1, 2 as there.
constexpr Paragraph kPtTopic4[] = {
    {0,
     " Esta aba calcula quanto mais energia e proteína até quatro ingredientes das dietas atuais precisam "
     "fornecer para o lote chegar ao peso, à conversão alimentar e à idade que você observou.  Execute antes "
     "o [Cálculo Atual] na aba Lote Atual."},
    {2,
     " Clique em [Escolha os Ingredientes Atuais a Analisar - Até 4  - Clique Aqui para Transferir da Dieta "
     "Controle] para copiar as fórmulas atuais para a grade e marque até quatro ingredientes a testar."},
    {1,
     " Informe o [Peso Final do Lote], a [Conv. Alimentar do Lote] e a [Idade Final] que o lote alcançou e "
     "clique em [Executar Análise].  A análise simula a criação do lote muitas vezes e pode levar alguns "
     "minutos."},
    {1,
     " A grade [Resultados] mostra, para cada ingrediente testado, o aumento da energia e da proteína, em "
     "porcentagem, que melhor se ajusta ao lote, o resultado do melhor ajuste e as dietas ajustadas."},
    {2,
     " [Rever Resultado] leva os ingredientes testados e os valores ajustados à janela que calcula o valor "
     "deles.  [Clique Aqui para Escolher na Lista o Ingrediente Adicionado ao Controle] mostra a lista de "
     "ingredientes."},
};

// The position in the table is the topic number, so the order must not change without the callers'
// numbers. An entry too many does not compile, but one too few does: the missing Topic is
// zero-filled, its count is 0 and helpText returns an empty page for it.
constexpr std::array<Topic, kHelpTopics> kEnglish{{
    {kEnTopic0, 11, 0},
    {kEnTopic1, 9, 1},
    {kEnTopic2, 8, 0},
    {kEnTopic3, 5, 0},
    {kEnTopic4, 5, 0},
}};

// The same pages in Brazilian Portuguese, paragraph for paragraph.
constexpr std::array<Topic, kHelpTopics> kPortuguese{{
    {kPtTopic0, 11, 0},
    {kPtTopic1, 9, 1},
    {kPtTopic2, 8, 0},
    {kPtTopic3, 5, 0},
    {kPtTopic4, 5, 0},
}};

}  // namespace

// Joins one page into a new string that the caller owns. With kEnTopic3, for example, the result
// is five paragraphs with two line feeds between neighbours and nothing after the last.
std::string helpText(int topic, int language) {
    // A topic number outside the tables, negative ones included, gives an empty text, which also
    // makes the unsigned conversion of the index below sound.
    if (topic < 0 || topic >= kHelpTopics) return {};
    // Language 1 selects Portuguese and any other number falls back to English. Both tables have
    // the same type, so the choice yields a reference to the constant entry and copies nothing.
    const Topic& t = (language == 1 ? kPortuguese : kEnglish)[static_cast<std::size_t>(topic)];
    std::string text;
    for (int i = 0; i < t.count; ++i) {
        // Appends that many line feeds; with 0 the call adds nothing, which is how the first
        // paragraph starts at the very top.
        text.append(static_cast<std::size_t>(t.paragraphs[i].lineFeedsBefore), '\n');
        text += t.paragraphs[i].text;
    }
    // Closes the page; among the present topics this adds a line feed to topic 1 alone.
    text.append(static_cast<std::size_t>(t.lineFeedsAfter), '\n');
    return text;
}

// Fits the help label to a window. Width and height are taken in the same unit as the constants
// below, so a caller measuring in another unit must convert first.
HelpLayout helpLayout(int width, int height, int labelWidth) {
    HelpLayout l;
    // From 9075 up the label follows the window with a margin of 780 in all: 9075 gives 8295 and
    // 12000 gives 11220. A narrower window keeps the width the caller passed in.
    l.labelWidth = width >= 9075 ? width - 780 : labelWidth;
    // The font changes at 9000, a little before the width rule does: a window of 9050 already has
    // 12-point text but still the caller's label width.
    l.pointSize = width <= 9000 ? 8 : 12;
    // The height follows the window at any size, with 810 held back: 6000 gives 5190. No lower
    // bound is applied, so 810 itself gives 0.
    l.labelHeight = height - 810;
    return l;
}

}  // namespace avistrel::core
