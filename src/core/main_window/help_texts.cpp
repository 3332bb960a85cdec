// The guidance pages of the main window's tabs, in English and Portuguese.
#include "core/main_window/help_texts.h"

#include <array>

namespace avistrel::core {

namespace {

struct Paragraph {
    int lineFeedsBefore;
    const char* text;
};

struct Topic {
    const Paragraph* paragraphs;
    int count;
    int lineFeedsAfter;
};

constexpr Paragraph kEnTopic0[] = {
    {0,
     "This is the first step in accurately predicting growth with your diets.  Use Carefully Averaged Values "
     "to do this."},
    {2,
     "Select a Name for the Location that will be useful to you.  You will track feed costs and flock growth "
     "of this location."},
    {2,
     "Set the values you want to use, weights, energy, available or total amino acid values, and shipping "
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
     "Once you have a Calibration, visited the [Set Values] menu and entered [Set Carcass Definitions] and "
     "run the [Current Calc.], a [Calibrate Carcass Yields] will be available to change yields."},
};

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
     "respectively.  [Diet Change] is selected in the second column, just above [Plot Current Feed]"},
    {1,
     "Final flock weight can be determined by the [Growth Target], set in the left most column, below the "
     "Cost/Bird box.  The end of growth for the flock can be determined by a Live Weight target, by the "
     "amount of feed given or Feed Intake or by a Flock Age target."},
    {1, "Click [Current Calc.] to get the growth and cost for a set of diets."},
    {1,
     "Double clicking on the various numbers may reveal more information.  Double click on the Flock Feed "
     "Conversion value and see the Energy used per unit weight and the feed cost per kcal.  Click on the "
     "Final Age value and see the days of feed change. "},
    {1,
     "Double Click on a Feed Cost value in the grid and see the cost of that feed and, in [More "
     "Information], the cost of each ingredient in that amount of that feed."},
    {1,
     "Double click on any nutrient and you will see the minimum and maximum restrictions and the shadow "
     "price.  Click on [More Information] to see which ingredients contribute how much of this nutrient."},
    {1,
     "Flock Splitting and Thinning are set using the Flock Definition Menu item.  Diet Dilution is set using "
     "that Menu item.  The Menu Line is along the top of the window."},
};

constexpr Paragraph kEnTopic2[] = {
    {0,
     "Be sure to run [Current Calc.] with the same Live Weight, Sex, and Initial Diet for the correct "
     "comparisons, after running."},
    {2,
     "On the Grid, you can set a fixed value by removing the check under Optimize.  This will not let the "
     "value vary."},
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
     "Clicking the [Set Limits on Age] box will put a check on the box and open a window where you can set "
     "minimum and maximum final ages OR withdrawal times for the last diet."},
    {2,
     "Clicking the [Set Carcass Optimization] box will check it and open the [Set Carcass Definitions] "
     "Window. You can review your carcass part definitiions and values, and save these changes to use for "
     "the session or save to file."},
    {2, "Uncheck any box to remove that optimization restriction."},
};

constexpr Paragraph kEnTopic3[] = {
    {0,
     "[Keep Track] opens a window that keeps track of each outcome when you run [Current Calc.].  It keeps "
     "the initial outcome, and the last two outcomes.  This way, you can explore different feeding ideas and "
     "keep track of the cost of the initial set up and the latest changes."},
    {2,
     "[Show Ingredient Info] opens a window for editing the matrix and cost information.  Also, it has the "
     "Ingredient Minimum and Maximum Specifications for each diet."},
    {2, "[Show Nutrient Specs] opens a window for editing the nutrient specifications for each diet."},
    {2,
     "Plot Current Feed generates plots due to variation of one feed at a time.  With one feed at a time, "
     "feed specifications are changed to generate a grid of outcomes from low energy to high energy and low "
     "protein to high protein (keeping the amino acid requirements in ratio).  Plots are avaliable of feed "
     "conversion, age, bird cost, carcass part percents and feed conversion to cost.  You can look at the "
     "plots for each diet and each variable to see the impact of changing energy or protein in that diet. "},
    {2,
     "[Plot Daily] plots the cost of a bird daily and the daily intake of any nutrient, including energy, "
     "for the diets fed.  One can look at the impact of diet change on the intake of amino acids, energy, "
     "calcium and other nutrients.  Dramatic changes with diet change may be an indication of too large a "
     "change."},
};

constexpr Paragraph kPtTopic0[] = {
    {0,
     " Este é o primeiro passo para prever com precisão o crescimento com as suas dietas. Use valores médios "
     "cuidadosamente para fazer isso."},
    {2,
     " Selecione um nome para o local que será útil para você. Você vai acompanhar os custos de alimentação "
     "e do rebanho crescimento deste local."},
    {2,
     " Defina os valores que você deseja usar, pesos, energia, disposição ou valores de aminoácidos totais, "
     "e os custos de transporte e transportando por unidade de alimentos para animais."},
    {1,
     " Selecione o sexo rebanho, Final ao Vivo peso, idade ea conversão alimentar. Efeitos de mortalidade "
     "são, neste valor e não o contrário rastreado."},
    {1,
     " Digite o conteúdo de nutrientes de suas dietas (Energia e Aminoácidos são todos que são necessários."},
    {1, " Se você não controlar um aminoácido, colocar em um zero (não limitante)."},
    {2,
     " Quando os dados são inseridos, clique em [Calibração Run]. Quando terminar, a precisão de ajuste é "
     "mostrado no Valor Conversão Alimentar computadorizada."},
    {1, " Clique em [Salvar Calibração] quando terminar ou [Guardar sem Calibração] se não for concluído."},
    {3,
     " Para calibrar usando pesos conhecidos em todo o engorda, Clique em [Calibrar com pesos] e entre o dia "
     "da pesagem e os pesos."},
    {0, " Não entre todos os pesos, se você não quiser usar este"},
    {1,
     " Depois de ter uma calibração, visitou o menu [Definir valores] e entrou [Set carcaça Definições] e "
     "execute o [atual Calc.], A [Rendimentos de carcaça Calibrar] estará disponível para alterar os "
     "rendimentos."},
};

constexpr Paragraph kPtTopic1[] = {
    {0,
     " Cada local é independente, com suas próprias expectativas de crescimento (calibração), dietas, matriz "
     "de nutrientes e custo. Você pode carregar uma matriz, dietas ou restrições de dieta a partir de outros "
     "locais, para economizar tempo ou para comparar resultados."},
    {1,
     " Se um local foi calibrado para o sexo mista, os machos e fêmeas pode ser avaliado de forma "
     "independente."},
    {1,
     " O crescimento é dependente do teor de nutrientes ea quantidade de cada alimento. O valor pode ser "
     "definido por peso ou o dia da mudança (baseado em dias inteiros), clique duas vezes sobre o peso de "
     "alimentação ou de dia na grade da mão esquerda, eo programa vai mostrar o dia da mudança (em décimos "
     "de dias) ou a alimentação peso, respectivamente. [Change Diet] for selecionado na segunda coluna, logo "
     "acima [Parcela de alimentação atual]"},
    {1,
     " Peso rebanho final pode ser determinada pelo [Crescimento alvo], situado na coluna mais à esquerda, "
     "abaixo da caixa de Custo / Bird. O fim do crescimento do rebanho pode ser determinado por uma meta de "
     "peso vivo, pela quantidade de ração dada ou Consumo de Ração ou por um alvo Flock Idade."},
    {1,
     " Peso Rebanho última Pelo PODE Ser determinada [Alvo Crescimento], SITUADO na Coluna Mais à Esquerda, "
     "abaixo da Caixa de Custo / Bird. O fim do Crescimento fazer Rebanho PODE Ser Determinado POR UMA meta "
     "de peso vivo, Pela QUANTIDADE de Ração dada UO Consumo de Ração OU POR UM Alvo Flock Idade."},
    {1, " Clique [Current Calc.] Para obter o crescimento eo custo para um conjunto de dietas."},
    {1,
     " Clicando duas vezes sobre os vários números podem revelar mais informações. Dê um duplo clique sobre "
     "o valor de conversão de alimentação Flock e ver a energia utilizada por unidade de peso eo custo da "
     "alimentação por kcal. Clique no valor Idade Final e ver os dias de mudança de alimentação."},
    {1,
     " Clique duas vezes em um valor de alimentação Custo na grade e ver o custo desse alimento e, em [Mais "
     "Informações], o custo de cada ingrediente em que a quantidade de que se alimentam."},
    {1,
     " Dê um duplo clique em qualquer nutriente e você vai ver as restrições mínimas e máximas eo preço "
     "sombra. Clique em [Mais Informações] para ver que ingredientes contribuem quanto desse nutriente."},
    {1,
     " Splitting Flock e Emagrecimento são definidos usando a definição do item de menu Flock. Dieta de "
     "diluição é definida usando o item de menu. A linha Menu é ao longo da parte superior da janela...."},
};

constexpr Paragraph kPtTopic2[] = {
    {0,
     " Certifique-se de executar [Current Calc.] Com o mesmo peso vivo, sexo e dieta inicial para as "
     "comparações corretas, após a execução."},
    {2,
     " Na grade, você pode definir um valor fixo, removendo a seleção em Otimizar. Isso não vai deixar o "
     "valor variar."},
    {2,
     " Em todas as optimizações, pelo menos, um valor será considerada no mínimo. Use valores mínimo e "
     "máximo, que são confortáveis."},
    {2,
     " Para definir um Kestovarn máxima, clique no [Set Kestovarn] caixa para colocar um controlo sobre ele. "
     "O programa vai pedir a Kestovarn alvo e se você vai aceitar um Kestovarn menor a um custo menor."},
    {2,
     " Para ver os valores de aminoácidos o programa sugere, clique na caixa [Optimize Aminoácidos]. Isto "
     "irá executar muito mais tempo."},
    {2,
     " Clicando no [definir limites para Age] caixa vai colocar uma verificação na caixa e abrir uma janela "
     "onde você pode definir as idades mínimas e máximas final ou intervalos de segurança para a última "
     "dieta."},
    {2,
     " Clicando no caixa [Set Carcass Otimização] irá verificá-lo e abrir a janela [Definir carcaça "
     "Definições]. Você pode rever suas carcaça definitiions e valores de peças, e salvar essas alterações "
     "para usar para a sessão ou salvar em arquivo."},
    {2, " Desmarque qualquer caixa para remover essa restrição otimização."},
};

constexpr Paragraph kPtTopic3[] = {
    {0,
     " [Acompanhe] abre uma janela que mantém o controle de cada resultado ao executar [Calc atual.]. "
     "Mantem-se o resultado inicial, e os dois últimos resultados. Dessa forma, você pode explorar "
     "diferentes ideias de alimentação e acompanhar o custo da configuração inicial e as últimas "
     "alterações."},
    {2,
     " [Mostrar Ingrediente Info] abre uma janela para editar a matriz e as informações de custo. Além "
     "disso, tem o ingrediente mínima e especificações máximas para cada dieta."},
    {2,
     " [Mostrar Nutrient Specs] abre uma janela para editar as especificações de nutrientes para cada "
     "dieta."},
    {2,
     " Lote de alimentação atual gera parcelas devido a variação de uma alimentação de cada vez. Com uma "
     "alimentação de cada vez, as especificações de alimentação são alterados para gerar uma rede de "
     "resultados de baixa energia de alta energia e baixa concentração de proteína de elevado teor de "
     "proteínas (mantendo as necessidades de aminoácidos em relação). Terrenos estão disponíveis de "
     "conversão alimentar, a idade, o custo pássaro, carcaça parte percentuais e conversão alimentar custar. "
     "Você pode olhar para as parcelas para cada dieta e cada variável para ver o impacto da mudança de "
     "energia ou proteína nessa dieta."},
    {2,
     " [Parcela Daily] traça o custo de um pássaro diária ea ingestão diária de qualquer nutriente, "
     "incluindo a energia, para as dietas. Pode-se olhar para o impacto da mudança de dieta sobre a ingestão "
     "de aminoácidos, energia, cálcio e outros nutrientes. Mudanças dramáticas com mudança de dieta pode ser "
     "uma indicação de uma mudança muito grande."},
};

constexpr std::array<Topic, 4> kEnglish{{
    {kEnTopic0, 11, 0},
    {kEnTopic1, 9, 1},
    {kEnTopic2, 8, 0},
    {kEnTopic3, 5, 0},
}};

constexpr std::array<Topic, 4> kPortuguese{{
    {kPtTopic0, 11, 2},
    {kPtTopic1, 10, 0},
    {kPtTopic2, 8, 0},
    {kPtTopic3, 5, 0},
}};

}  // namespace

std::string helpText(int topic, int language) {
    if (topic < 0 || topic > 3) return {};
    const Topic& t = (language == 1 ? kPortuguese : kEnglish)[static_cast<std::size_t>(topic)];
    std::string text;
    for (int i = 0; i < t.count; ++i) {
        text.append(static_cast<std::size_t>(t.paragraphs[i].lineFeedsBefore), '\n');
        text += t.paragraphs[i].text;
    }
    text.append(static_cast<std::size_t>(t.lineFeedsAfter), '\n');
    return text;
}

HelpLayout helpLayout(int width, int height, int labelWidth) {
    HelpLayout l;
    l.labelWidth = width >= 9075 ? width - 780 : labelWidth;
    l.pointSize = width <= 9000 ? 8 : 12;
    l.labelHeight = height - 810;
    return l;
}

}  // namespace avistrel::core
