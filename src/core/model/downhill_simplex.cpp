// Downhill simplex minimiser: reflection, expansion, two-sided contraction and shrink, with a
// periodic variance test and a local-minimum probe that restarts the search when it fails.
#include "core/model/downhill_simplex.h"

#include <array>

namespace avistrel {

namespace {

// Standard coefficients of the downhill simplex.
constexpr double kReflect = 1.0;
constexpr double kExpand = 2.0;
constexpr double kContract = 0.5;

// The first simplex spans 100 steps; a restart from a probed point spans a single step.
constexpr double kFirstStepFactor = 100.0;
constexpr double kRestartStepFactor = 1.0;

using Point = std::array<double, kMaxSimplexParams>;

struct Simplex {
    std::array<Point, kMaxSimplexParams + 1> p{};  // vertex, parameter
    std::array<double, kMaxSimplexParams + 1> y{};
};

}  // namespace

NelderMeadOutcome RunNelderMead(int n, std::span<double> start, std::span<double> xmin, double reqmin,
                                std::span<const double> step, int konvge, long kcount, SimplexObjective fn,
                                SimplexProgress progress) {
    NelderMeadOutcome out;
    if (!(reqmin > 0) || n < 1 || n > kMaxSimplexParams || konvge < 1 ||
        start.size() < static_cast<std::size_t>(n) || xmin.size() < static_cast<std::size_t>(n) ||
        step.size() < static_cast<std::size_t>(n)) {
        out.ifault = 1;
        return out;
    }
    const int nn = n + 1;
    const double rq = reqmin * n;
    double del = kFirstStepFactor;
    int jcount = konvge;
    Simplex s;
    Point pbar{}, pstar{}, p2star{};
    const auto eval = [&](const Point& x) { return fn(std::span<const double>(x.data(), n)); };
    const auto replaceWorst = [&](int ihi, const Point& x, double y) {
        s.p[ihi] = x;
        s.y[ihi] = y;
    };

    for (;;) {  // one pass per simplex built (the first, then each restart)
        for (int i = 0; i < n; ++i) s.p[n][i] = start[i];
        s.y[n] = eval(s.p[n]);
        out.firstValue = s.y[n];
        for (int j = 0; j < n; ++j) {
            const double keep = start[j];
            start[j] += step[j] * del;
            for (int i = 0; i < n; ++i) s.p[j][i] = start[i];
            s.y[j] = eval(s.p[j]);
            start[j] = keep;
        }
        out.icount += nn;

        int ilo = 0;
        double ylo = 0;
        const auto findLowest = [&] {
            ilo = 0;
            for (int j = 1; j < nn; ++j)
                if (s.y[j] < s.y[ilo]) ilo = j;
            ylo = s.y[ilo];
        };

        for (;;) {  // iterations
            findLowest();
            if (progress) progress(out.icount);
            int ihi = 0;
            for (int j = 1; j < nn; ++j)
                if (s.y[j] > s.y[ihi]) ihi = j;

            for (int i = 0; i < n; ++i) {
                double z = 0;
                for (int j = 0; j < nn; ++j)
                    if (j != ihi) z += s.p[j][i];
                pbar[i] = z / n;
            }
            for (int i = 0; i < n; ++i) pstar[i] = pbar[i] + kReflect * (pbar[i] - s.p[ihi][i]);
            const double ystar = eval(pstar);
            ++out.icount;

            // p2star = pbar + c (x - pbar), evaluated.
            const auto trial = [&](const Point& x, double c) {
                for (int i = 0; i < n; ++i) p2star[i] = pbar[i] + c * (x[i] - pbar[i]);
                ++out.icount;
                return eval(p2star);
            };
            // The trial point replaces the worst vertex unless the reflected point is lower.
            const auto keepLower = [&](double y2star) {
                if (y2star <= ystar)
                    replaceWorst(ihi, p2star, y2star);
                else
                    replaceWorst(ihi, pstar, ystar);
            };

            bool shrunk = false;
            if (ystar < ylo) {
                keepLower(trial(pstar, kExpand));
            } else {
                int l = 0;
                for (int j = 0; j < nn; ++j)
                    if (s.y[j] > ystar) ++l;
                if (l > 1) {
                    replaceWorst(ihi, pstar, ystar);
                } else if (l == 1) {
                    // The reflected point beats only the worst vertex: contract on its side.
                    keepLower(trial(pstar, kContract));
                } else {
                    const double y2star = trial(s.p[ihi], kContract);
                    if (y2star > s.y[ihi]) {
                        const Point lowest = s.p[ilo];
                        for (int j = 0; j < nn; ++j) {
                            for (int i = 0; i < n; ++i) {
                                s.p[j][i] = (s.p[j][i] + lowest[i]) * 0.5;
                                xmin[i] = s.p[j][i];
                            }
                            s.y[j] = eval(s.p[j]);
                        }
                        out.icount += nn;
                        findLowest();
                        shrunk = true;
                    } else {
                        replaceWorst(ihi, p2star, y2star);
                    }
                }
            }
            if (shrunk) {
                if (out.icount > kcount) break;
                continue;
            }
            if (s.y[ihi] < ylo) {
                ylo = s.y[ihi];
                ilo = ihi;
            }
            if (--jcount != 0) continue;

            if (out.icount > kcount) break;
            jcount = konvge;
            double ybar = 0;
            for (int j = 0; j < nn; ++j) ybar += s.y[j];
            ybar /= nn;
            double z = 0;
            for (int j = 0; j < nn; ++j) z += (s.y[j] - ybar) * (s.y[j] - ybar);
            if (!(z > rq)) break;
        }

        for (int i = 0; i < n; ++i) xmin[i] = s.p[ilo][i];
        out.ynewlo = s.y[ilo];
        if (out.icount > kcount) {
            out.ifault = 2;
            return out;
        }

        // A point a step away on either side of any parameter that is lower means the search
        // stopped short of a minimum: restart from it.
        out.ifault = 0;
        bool restart = false;
        Point probe{};
        for (int i = 0; i < n; ++i) probe[i] = xmin[i];
        for (int i = 0; i < n && !restart; ++i) {
            probe[i] = xmin[i] + step[i];
            ++out.icount;
            if (eval(probe) < out.ynewlo) {
                restart = true;
                break;
            }
            probe[i] = xmin[i] - step[i];
            ++out.icount;
            if (eval(probe) < out.ynewlo) {
                restart = true;
                break;
            }
            probe[i] = xmin[i];
        }
        if (!restart) return out;

        out.ifault = 2;
        for (int i = 0; i < n; ++i) start[i] = probe[i];
        del = kRestartStepFactor;
        ++out.numres;
    }
}

int nelderMeadProgressColour(long icount) {
    if (icount > 4000) return 0x403C93;  // RGB(64, 60, 147)
    if (icount > 2000) return 0xB81643;  // RGB(184, 22, 67)
    return -1;
}

}  // namespace avistrel
