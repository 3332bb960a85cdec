# A second, independent implementation of the growth run in plain Python, kept to work out the
# reference numbers of tests/core/growth_run_test.cpp. Run growth_reference.py to print them.
import math

def zeros(*shape):
    if len(shape) == 1:
        return [0.0] * shape[0]
    return [zeros(*shape[1:]) for _ in range(shape[0])]

PARTS = [
 (7962.0157,4.7774,0.03638,6419.0497,4.0908,0.0356),
 (185.300937,4.494551,0.049318,136.292384,4.197551,0.048383),
 (256.652433,5.930524,0.057039,232.837959,5.718697,0.057709),
 (91.170143,4.100721,0.051798,60.058599,3.681329,0.062364),
 (202.451289,4.399628,0.047653,105.553602,3.866955,0.060793),
 (21.458466,3.664393,0.043465,12.450963,19.81287,0.118009),
 (5.050515,4480.861272,0.322496,3.019763,9510.059186,2.760425),
 (40.193036,3.161954,0.058686,36.615687,3.389018,0.056356),
 (60.037146,3.942449,0.053677,62.475045,3.974504,0.048994),
 (41.022019,5.120036,0.037572,20.083821,4.391348,0.048335),
 (12.924485,4.663537,0.024587,5.051012,3.812481,0.034745),
 (836.709,14.75493,0.0752,848.7613316,11.3393207076,0.06689407094),
 (195.111752,4.656483,0.041434,276.669386,4.892665,0.031896),
 (447,4.84675,0.04047,308.605801,4.607135,0.042132),
 (142.062665,4.244089,0.038489,81.010306,3.680983,0.044437),
 (636.385041,5.251697,0.038188,411.072505,4.771695,0.043443),
 (111.721164,4.551406,0.036088,62.151373,3.939554,0.042277),
 (326.196721,4.750765,0.042351,242.574937,4.477039,0.046179),
 (117.388289,4.200041,0.045021,113.592032,4.044825,0.039118),
 (461.961471,4.43069,0.051567,368.452468,4.298033,0.055873),
 (94.374351,4.60146,0.037461,111.003645,4.687972,0.032041),
 (83.271991,5.133756,0.033061,81.049513,5.046864,0.030168),
 (80.880976,4.713295,0.032947,122.637549,5.043033,0.028657),
 (81.601953,4.470278,0.041834,97.763439,4.813224,0.035952),
 (71.435119,8.717007,0.063479,72.809891,4.277041,0.044212),
 (122.55928,4.659793,0.034569,96.899012,4.43613,0.039764),
 (75.416798,8.647825,0.065999,137.892483,9.638438,0.054239),
 (167.288988,27.262276,0.118162,167.125583,5.485094,0.061775),
]
FAT = {21:0.0069192/0.1467,22:0.0069192/0.1467,23:0.0157232/0.1467,24:0.012896/0.1467,
       25:0.0153016/0.1467,26:0.0188976/0.1467,27:0.248,28:0.007068/0.1467}
TAA = [None,(0.04,0.073,0.069),(0.014,0.026,0.014),(0.04,0.056,0.071),(0.009,0.007,0.011),
       (0.052,0.08,0.067),(0.017,0.055,0.036),(0.027,0.06,0.043),(0.023,0.05,0.026),
       (0.051,0.047,0.034),(0.034,0.085,0.065),(0.029,0.064,0.039),(0.027,0.08,0.044)]

class M:
    def __init__(s):
        s.FlockSex = 1
        s.DietCount = 3
        s.DietTable = zeros(7, 15)
        s.DietCost = zeros(6)
        s.DietChangeBasis = 0
        s.DietEndAge = zeros(4, 6)
        s.DietAmount = zeros(6)
        s.TargetKind = 3
        s.TargetValue = 42
        s.GrowthParam = zeros(3, 4)
        s.AAIgnore = zeros(13)
        s.DilutionOn = False
        s.DilutionIng = 0
        s.Dilution = zeros(6, 3)
        s.NutMatrix = zeros(16, 3)
        s.IngPrice = zeros(3)
        s.MillHaulCost = 0.0
        s.DietEnergy = zeros(3, 6)
        s.WeekTemp = [0,35,29,23]+[20]*12
        s.WeekTempDefault = [0,35,29,23]+[20]*12
        s.Density = zeros(7)
        s.TissueParam = [[0]*4,[0,0.170893,0.653067,0.019016],[0,0.22,1.436713,0.009229]]
        s.TissueAgeCoef = [[0]*4,[0,-0.00023,0.00208,-0.000018],[0,-0.00096,0.001973,-0.000018]]
        s.TPD = [[0]*3,[0,0.148,0.19],[0,0.145,0.17]]
        s.MaintAdj = zeros(3)
        s.EffA = 0.0
        s.AABasis = 0
        s.CalibEnergyAdj = 0.0
        s.EmpiricalTermOn = True
        s.BreedYieldAdj = 0.0
        s.CarcAdj = {}  # part -> factor (males)

def run(m):
    # reference part tables
    G3 = {}
    for p in range(1, 29):
        aM,bM,kM,aF,bF,kF = PARTS[p-1]
        if p == 12:
            aM *= 1.7*(1+m.BreedYieldAdj); aF *= 1.7*(1+m.BreedYieldAdj)
        if p in (14, 16):
            aM *= 1.3; aF *= 1.3
        if p in m.CarcAdj: aM *= m.CarcAdj[p]
        G3[(1,p)] = (aM,bM,kM); G3[(2,p)] = (aF,bF,kF)
    RefPct = {}; RefSc = {}
    for s in (1,2):
        for t in range(0, 99):
            w = {}
            for p in range(1,29):
                A,b,k = G3[(s,p)]
                w[p] = A*math.exp(-b*math.exp(-k*t))
            RefPct[(s,1,t)] = w[1]
            S = 0
            for p in range(2,29):
                RefPct[(s,p,t)] = 100*w[p]/w[1]; S += RefPct[(s,p,t)]
            RefPct[(s,29,t)] = S
            for p in range(2,29): RefPct[(s,p,t)] = RefPct[(s,p,t)]*98/S
            for p in range(1,29): RefSc[(s,p,t)] = RefPct[(s,p,t)]*S
    PartWt = {}; PartPct = {}
    for s in (0,1,2):
        for d in range(0,98):
            for p in range(1,30):
                PartWt[(s,p,d)] = RefSc.get((s,p,d),0.0)
                PartPct[(s,p,d)] = RefPct.get((s,p,d),0.0)
    BW = zeros(3, 101); FI = zeros(3, 101)
    BW[1][0] = m.GrowthParam[1][0]; BW[2][0] = m.GrowthParam[2][0]
    TDT = zeros(4, 101)
    for s in (1,2):
        TDT[s][0] = m.TPD[s][1]; TDT[s][70] = m.TPD[s][2]
        for d in range(1,70): TDT[s][d] = TDT[s][0]+(TDT[s][70]-TDT[s][0])*d/70
        for d in range(71,99): TDT[s][d] = TDT[s][70]
    DietFeed = zeros(7); DilFeed = zeros(3,6); Cum = zeros(3,101)
    m.DietAmount[0] = 0.0
    st = {'pass':0, 'lim':0, 'err':0}
    LimByDay = [0]*101; RecB = [0.0]*101
    cur = [0.0]*15
    cur[1] = m.DietTable[1][1]; cur[2] = m.DietTable[1][2]
    for k in range(3,15): cur[k] = m.DietTable[1][k]*(1-m.AAIgnore[k-2])
    A = [0.0]*7
    for k in range(1, m.DietCount+1): A[k] = m.DietAmount[k]
    if m.TargetKind != 2: A[m.DietCount] = 100
    Fcum = 0.0
    diet = 1

    def q(s,t):
        c1,c2,c3 = m.TissueAgeCoef[s][1], m.TissueAgeCoef[s][2], m.TissueAgeCoef[s][3]
        return c3*t**2 + c2*t + c1

    def gainreq(s, d, G, y, a6, mm):
        if m.AABasis == 0 and m.EffA == 0: m.EffA = 0.85
        if m.AABasis > 0 and m.EffA == 0: m.EffA = 1.0
        e = m.EffA - m.CalibEnergyAdj
        W = BW[s][d-1]
        T1 = (W+G)*q(s,d) - W*q(s,d-1)
        T2 = (W+G)*TDT[s][d] - W*TDT[s][d-1]
        if d > 70: T1 = (0.162893-0.00543*(d-70))*T2
        Ap,Lp,Bp = m.TissueParam[s][1], m.TissueParam[s][2], m.TissueParam[s][3]
        Y = Ap*math.exp(-Lp*math.exp(-Bp*(d-1))); dY = Y*Lp*Bp*math.exp(-Bp*d)
        yy = 0.71 if y < 0.71 else y
        F = a6*(Y+dY+dY*W/G)*((1-yy)*0.75+1)
        Wm = math.sqrt((W+G)*W)
        Mm = (1+m.MaintAdj[s])*mm*Wm**0.642
        E = Mm + (0.6+9.2*F)*G
        I = E/cur[1]
        P2 = T2/e; P1 = 0.85*T1/e; Pm = 0.019805*Wm**0.642/e
        P = P1+P2+Pm
        req = [0.0]*15
        req[2] = 0.1*P/I
        rp = cur[2]/req[2]
        if rp > 1.5: rp = 1.5
        for k in range(3,15):
            a = k-2
            req[k] = 0.1*(P2*TAA[a][2]+P1*TAA[a][1]+Pm*TAA[a][0])/I
            if cur[k] > 0:
                ratio = cur[k]/req[k]
                if ratio < rp: rp = ratio
        if rp < 1: req[2] = rp*req[2]
        if req[2] == 0: req[2] = 0.1*P/I
        return req

    def partsday(s, d, bodyFat, gainFat):
        W0 = BW[s][d-1]; W = BW[s][d]; G = W-W0
        f = 1.0
        if d > 14: f = 1 + 0.8*(TDT[0][0]-1)
        g = 1/f
        if d == 1:
            PartWt[(1,29,0)] = 0; PartWt[(2,29,0)] = 0
            for p in range(2,29):
                PartWt[(s,p,0)] = W0*PartPct[(s,p,0)]/100
        PartWt[(1,29,d)] = 0; PartWt[(2,29,d)] = 0
        T = 0.0
        for p in range(2,29):
            P = PartPct[(s,p,d)]; Pp = PartPct[(s,p,d-1)]
            x = P + (P-Pp)*W/G
            if x < 0: x = 0
            if s == 1:
                mlt = g
                if p == 12: mlt = dtf[0]**2*f
                if p == 18: mlt = f
                if d == 1: mlt = 1
                if p == 27: mlt = 1
                gain = G/100*x*mlt
            elif p <= 20:
                mlt = g
                if p == 12: mlt = f
                if d == 1: mlt = 1
                gain = G/100*x*mlt
            else:
                c = FAT[p] if gainFat-bodyFat > 0 else 0
                gain = G*(x/100 + c*(gainFat-bodyFat))
                if d == 1: gain = G*x/100
            PartWt[(s,p,d)] = PartWt[(s,p,d-1)] + gain
            T += PartWt[(s,p,d)]
        if s == 1:
            for p in range(2,29): PartWt[(1,p,d)] = PartWt[(1,p,d)]*W/T
        else:
            Mx = PartWt[(2,12,d)]+PartWt[(2,14,d)]+PartWt[(2,16,d)]+PartWt[(2,27,d)]
            for p in range(2,29): PartWt[(2,p,d)] = PartWt[(2,p,d)]*(W-Mx)/(T-Mx)

    dtf = [1.0]
    def sexday(s, d, dt):
        W = BW[s][d-1]
        DayFactor = 1.0; y2 = 1.0; a6 = 1.0; flag = 0
        w = int((d+6)/7)
        tf = 1.0 if d <= 7 else 1 - (m.WeekTemp[w]-m.WeekTempDefault[w])*0.02
        dtf[0] = tf
        X = m.WeekTemp[w] + 20 - m.WeekTempDefault[w]
        mm = 0.0026*X**2 + 4.09 - 0.1429*X
        if d == 1: mm = 1.18
        if d == 2: mm = 1.52
        W0 = BW[s][0]; mexp = m.GrowthParam[s][1]; L = m.GrowthParam[s][2]; B = m.GrowthParam[s][3]
        Wc = lambda t: W0*math.exp(L*(1-math.exp(-B*t**mexp)))
        Sl = lambda t: Wc(t)*L*B*mexp*t**(mexp-1)*math.exp(-B*t**mexp)
        u = (L - math.log(W/W0))/L
        if u <= 0: u = 0.0001
        if u > 1: u = 1
        if m.Density[0] > 0 and W*m.Density[0]/1000 > 16:
            u = u - 0.006*(W*m.Density[0]/1000 - W*m.Density[1]/1000)
            if u < 0.015: u = 0.015
        ts = (-math.log(u)/B)**(1/mexp)
        if ts < 0.001: ts = 0.001
        S1 = Wc(ts+1)-Wc(ts) if d == 1 else Sl(ts)
        S2 = Sl(ts+1)
        Eref = 3100 if d < 21 else 3350
        if m.DietEnergy[s][dt] == 0: m.DietEnergy[s][dt] = m.DietEnergy[s][dt-1]
        E = m.DietEnergy[s][dt]
        G = (1+(Eref-E)*0.00014)*tf*0.5*(S1+S2)
        if G < 0.001: G = 0.0001
        if d <= 3: G = G*d/(d+1)
        req = gainreq(s, d, G, y2, a6, mm)
        if req[2] > 50: req[2] = cur[2]
        e = m.EffA - m.CalibEnergyAdj
        x = (cur[2]-req[2])/e
        if x < 0: x = 0
        if d <= 2: x = 0
        G = G*(1+0.29588354*(1-math.exp(-0.21917*x)))
        if G < 0.1: G = 0.1
        req = gainreq(s, d, G, y2, a6, mm)
        a6 = 1 - 0.051717*x
        xs = cur[2]/(1.08*req[2]) - 1
        if xs < 0: xs = 0
        lst = [0.0]*13; lst[0] = 1000
        while True:
            Ap,Lp,Bp = m.TissueParam[s][1], m.TissueParam[s][2], m.TissueParam[s][3]
            e1 = math.exp(-Bp*(d-1)); Y = Ap*math.exp(-Lp*e1); dY = Y*Lp*Bp*math.exp(-Bp*d)
            yp = DayFactor
            if yp == 0: yp = 1.0
            elif yp < 0.71: yp = 0.71
            F = a6*((1-yp)*0.75+1)*(Y+dY+dY*W/G)
            Wm = math.sqrt((W+G)*W)
            En = (1+m.MaintAdj[s])*mm*Wm**(2/3) + (0.6+9.2*F)*G
            FI[s][d] = En/cur[1]
            if FI[s][d] > 6:
                st['err'] = 15 if s == 1 else 16
                return
            T1 = (W+G)*q(s,d) - W*q(s,d-1)
            TDT[s][d] = TDT[s][0] + (TDT[s][70]-TDT[s][0])*d/70
            T2 = (W+G)*TDT[s][d] - W*TDT[s][d-1]
            if d > 70: T1 = (0.162893-0.00543*(d-70))*T2
            P2 = T2/e; P1 = 0.85*T1/e; Pm = 0.019805*Wm**(2/3)/e
            r = 2.0
            for a in range(1,13):
                sup = cur[a+2]*10*FI[s][d]
                if sup == 0: sup = 200
                need = (P2*TAA[a][0]+P1*TAA[a][1]+Pm*TAA[a][2])*(1.5+0.5*xs)
                ratio = sup/need
                lst[a] = ratio
                if ratio < lst[0]: lst[0] = ratio
                if ratio < r:
                    r = ratio; st['lim'] = a
            if st['pass'] == 0:
                DayFactor = r; y2 = r
            delta = 0.14*(r-1)
            flag += 1
            Q = 0
            if d >= 6 and m.EmpiricalTermOn and cur[5] != 0:
                v = cur[1]*0.001*cur[2]/cur[5]
                Q = 9.2092*v - 263.29 - 0.0818*v**2
            if delta < -0.04: delta += Q
            G = G + delta
            st['pass'] += 1
            if G < 0.1: G = 0.1
            if d < 3 or st['pass'] > 10: flag = 0
            if flag <= 0: break
        BW[s][d] = BW[s][d-1] + G
        TDT[s][d] = (T2 + TDT[s][d-1]*W)/BW[s][d]
        TDT[0][0] = lst[st['lim']]
        partsday(s, d, Y, F)
        LimByDay[d] = st['lim']; RecB[d] = lst[st['lim']]

    fs = m.FlockSex
    day = 0
    while True:
        day += 1
        if m.DietChangeBasis == 0:
            m.DietEndAge[fs][diet] = math.floor(m.DietEndAge[fs][diet])
            ch = m.DietEndAge[fs][diet] == day
            if ch:
                m.DietAmount[diet] = Fcum - m.DietAmount[0]; m.DietAmount[0] = Fcum
        else:
            ch = DietFeed[diet] >= A[diet]
        if ch:
            diet = min(diet+1, m.DietCount)
            for k in range(1,15): cur[k] = m.DietTable[diet][k]
        x = 0.0
        if m.DilutionOn:
            if m.Dilution[diet][1] != 0:
                R = round(m.DietEndAge[fs][diet-1])
                x = m.Dilution[diet][1] + (day-R-1)*m.Dilution[diet][2]
                if m.Dilution[diet][2] < 0: x = m.Dilution[diet][2]
                if m.Dilution[diet][0] > 0 and x > m.Dilution[diet][0]: x = m.Dilution[diet][0]
                if x < 0: x = 0.0
            for k in range(1,15):
                cur[k] = (x*m.NutMatrix[k+1][m.DilutionIng] + 100*m.DietTable[diet][k])/(x+100)
        if day > 97:
            return dict(missed=True)
        if fs != 2:
            sexday(1, day, diet)
            if st['err']: return dict(err=st['err'])
        if fs != 1:
            sexday(2, day, diet)
            if st['err']: return dict(err=st['err'])
        if fs == 0:
            BW[0][day] = (BW[1][day]+BW[2][day])*0.5
            FI[0][day] = (FI[1][day]+FI[2][day])*0.5
            for p in range(2,29):
                PartWt[(0,p,day)] = (PartWt[(1,p,day)]+PartWt[(2,p,day)])*0.5
                PartPct[(0,p,day)] = PartWt[(0,p,day)]*100/BW[0][day]
        Fcum += FI[fs][day]
        if m.DietChangeBasis != 0 and diet < m.DietCount and DietFeed[diet] + FI[fs][day] > A[diet]:
            DietFeed[diet+1] = DietFeed[diet] + FI[fs][day] - A[diet]
            DietFeed[diet] = A[diet]
        else:
            DietFeed[diet] += FI[fs][day]
        v = {1: BW[fs][day], 2: Fcum, 3: day}[m.TargetKind]
        c = m.DietCost[diet]
        shares = []
        for s in (0,1,2):
            if x == 0:
                ds = FI[s][day]; dl = 0.0
            else:
                ds = 100/(x+100)*FI[s][day]; dl = FI[s][day]-ds
                DilFeed[s][diet] += dl
            shares.append((ds, dl))
        mill = m.MillHaulCost
        if m.TargetValue <= v:
            D = day
            if m.TargetKind == 1:
                num = m.TargetValue - BW[fs][D-1]; den = BW[fs][D]-BW[fs][D-1]
            elif m.TargetKind == 2:
                num = m.TargetValue - (Fcum - FI[fs][D]); den = FI[fs][D]
            else:
                num = m.TargetValue - (D-1); den = 1
            f = num/den
            e = (1-f)*FI[fs][D]
            for s in (0,1,2):
                BW[s][D] = BW[s][D-1] + f*(BW[s][D]-BW[s][D-1]); FI[s][D] = f*FI[s][D]
            FinalAge = D-1+f
            FinalWeight = BW[fs][D]/1000
            for s in (0,1,2):
                Cum[s][D] = Cum[s][D-1] + m.DietCost[diet]*FI[s][D] + mill*FI[s][D]
            if DietFeed[m.DietCount+1] > 0: DietFeed[m.DietCount] += DietFeed[m.DietCount+1]
            if e > 0: DietFeed[diet] -= e
            T = sum(DietFeed[1:m.DietCount+1])
            tot = [0.0]*3
            for i in range(1, D+1):
                tot[0] += 0.5*(FI[1][i]+FI[2][i]); tot[1] += FI[1][i]; tot[2] += FI[2][i]
            last = tot[fs]
            for k in range(1, m.DietCount): last -= DietFeed[k]
            DietFeed[m.DietCount] = last
            return dict(FinalAge=FinalAge, FinalWeight=FinalWeight, FeedGain=tot[fs]/FinalWeight,
                        BW=BW, FI=FI, tot=tot, DietFeed=DietFeed, Cum=Cum, PartWt=PartWt,
                        Lim=LimByDay, RecB=RecB, DilFeed=DilFeed, D=D)
        for s in (0,1,2):
            ds, dl = shares[s]
            Cum[s][day] = Cum[s][day-1] + c*ds + m.IngPrice[m.DilutionIng]*dl + mill*ds

RATIO = [1.05,0.35,1.0,0.17,1.05,0.60,0.75,0.40,0.67,1.09,0.67,0.77]
DIETS = [(3000,22,1.28,0.40,11),(3100,20,1.15,0.38,25),(3200,18,1.03,0.36,98)]
def typical(sex, male=(42.85,0.9057,5.139,0.0588), female=(38.6,0.8061,4.6172,0.0635)):
    m = M()
    m.FlockSex = sex
    m.GrowthParam[1] = list(male); m.GrowthParam[2] = list(female)
    for k,(E,P,L,pr,end) in enumerate(DIETS, start=1):
        m.DietTable[k][0] = pr; m.DietCost[k] = pr
        m.DietTable[k][1] = E; m.DietTable[k][2] = P
        for a in range(1,13): m.DietTable[k][a+2] = L*RATIO[a-1]
        for s in range(3): m.DietEnergy[s][k] = E; m.DietEndAge[s][k] = end
    return m
