#include "native/pfilter/RealFft250.h"

#include <cmath>
#include <numbers>

namespace native {

namespace {

using C2 = RealFft250::Complex2;
constexpr int N = RealFft250::kHalf;  // 125

// A twiddle w as the two vectors of a complex product: a * w = a * re + swap(a) * im,
// re = (w.re, w.re), im = (-w.im, w.im).
struct Twiddle {
    C2 re;
    C2 im;
};

Twiddle MakeTwiddle(double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {C2{c, c}, C2{-s, s}};
}

inline C2 Swap(C2 a) { return C2{a[1], a[0]}; }
inline C2 Mul(C2 a, const Twiddle& w) { return a * w.re + Swap(a) * w.im; }
inline C2 MinusI(C2 a) { return C2{a[1], -a[0]}; }  // -i * a
inline C2 Conj(C2 a) { return C2{a[0], -a[1]}; }

struct Tables {
    std::array<int, N> digitReversed{};
    // Twiddles of the second and third pass: exp(-2 pi i r k / span), r = 1..4, k < span / 5.
    std::array<std::array<Twiddle, 4>, 5> pass2{};
    std::array<std::array<Twiddle, 4>, 25> pass3{};
    std::array<Twiddle, RealFft250::kMaxBins> split{};  // exp(-2 pi i k / 250)

    Tables() {
        for (int n = 0; n < N; ++n) {
            digitReversed[n] = n / 25 + 5 * ((n / 5) % 5) + 25 * (n % 5);
        }
        for (int k = 0; k < 5; ++k) {
            for (int r = 1; r <= 4; ++r) {
                pass2[k][r - 1] = MakeTwiddle(-2.0 * std::numbers::pi * r * k / 25);
            }
        }
        for (int k = 0; k < 25; ++k) {
            for (int r = 1; r <= 4; ++r) {
                pass3[k][r - 1] = MakeTwiddle(-2.0 * std::numbers::pi * r * k / 125);
            }
        }
        for (int k = 0; k < RealFft250::kMaxBins; ++k) {
            split[k] = MakeTwiddle(-2.0 * std::numbers::pi * k / RealFft250::kLength);
        }
    }
};

const Tables& GetTables() {
    static const Tables tables;
    return tables;
}

// In-place 5-point DFT of p[0], p[m], .., p[4m], y[q] = sum_r a[r] exp(-2 pi i q r / 5),
// after multiplying a[1..4] by the twiddles when given.
inline void Butterfly5(C2* p, int m, const std::array<Twiddle, 4>* tw) {
    constexpr double c1 = 0.30901699437494742;   // cos(2 pi / 5)
    constexpr double c2 = -0.80901699437494742;  // cos(4 pi / 5)
    constexpr double s1 = 0.95105651629515357;   // sin(2 pi / 5)
    constexpr double s2 = 0.58778525229247313;   // sin(4 pi / 5)
    const C2 a0 = p[0];
    C2 a1 = p[m];
    C2 a2 = p[2 * m];
    C2 a3 = p[3 * m];
    C2 a4 = p[4 * m];
    if (tw != nullptr) {
        a1 = Mul(a1, (*tw)[0]);
        a2 = Mul(a2, (*tw)[1]);
        a3 = Mul(a3, (*tw)[2]);
        a4 = Mul(a4, (*tw)[3]);
    }
    const C2 t1 = a1 + a4;
    const C2 t2 = a2 + a3;
    const C2 t3 = a1 - a4;
    const C2 t4 = a2 - a3;
    const C2 m1 = a0 + t1 * c1 + t2 * c2;
    const C2 m2 = a0 + t1 * c2 + t2 * c1;
    const C2 n1 = MinusI(t3 * s1 + t4 * s2);
    const C2 n2 = MinusI(t3 * s2 - t4 * s1);
    p[0] = a0 + t1 + t2;
    p[m] = m1 + n1;
    p[4 * m] = m1 - n1;
    p[2 * m] = m2 + n2;
    p[3 * m] = m2 - n2;
}

}  // namespace

RealFft250::RealFft250() { GetTables(); }

void RealFft250::Transform(const double* x, std::complex<double>* bins, int binCount) {
    const Tables& t = GetTables();
    for (int n = 0; n < N; ++n) {
        z_[t.digitReversed[n]] = C2{x[2 * n], x[2 * n + 1]};
    }
    Passes();
    Split(bins, binCount);
}

void RealFft250::TransformWeighted(const double* x, double offset, const double* scale,
                                   std::complex<double>* bins, int binCount) {
    const Tables& t = GetTables();
    for (int n = 0; n < N; ++n) {
        z_[t.digitReversed[n]] = (C2{x[2 * n], x[2 * n + 1]} - offset) * C2{scale[2 * n], scale[2 * n + 1]};
    }
    Passes();
    Split(bins, binCount);
}

void RealFft250::Passes() {
    const Tables& t = GetTables();
    C2* z = z_.data();
    for (int block = 0; block < N; block += 5) {
        Butterfly5(z + block, 1, nullptr);
    }
    for (int block = 0; block < N; block += 25) {
        Butterfly5(z + block, 5, nullptr);
        for (int k = 1; k < 5; ++k) {
            Butterfly5(z + block + k, 5, &t.pass2[k]);
        }
    }
    Butterfly5(z, 25, nullptr);
    for (int k = 1; k < 25; ++k) {
        Butterfly5(z + k, 25, &t.pass3[k]);
    }
}

void RealFft250::Split(std::complex<double>* bins, int binCount) const {
    // E[k] = (Z[k] + conj Z[N-k]) / 2, O[k] = (Z[k] - conj Z[N-k]) / 2i = -i/2 (Z[k] - conj Z[N-k]),
    // X[k] = E[k] + exp(-2 pi i k / 250) O[k].
    const Tables& t = GetTables();
    if (binCount > kMaxBins) {
        binCount = kMaxBins;
    }
    for (int k = 0; k < binCount; ++k) {
        const int i = k < N ? k : 0;       // Z[125] = Z[0]
        const int j = k > 0 ? N - k : 0;   // Z[N - 0] = Z[0]
        const C2 zk = z_[i];
        const C2 zc = Conj(z_[j]);
        const C2 even = (zk + zc) * 0.5;
        const C2 odd = MinusI((zk - zc) * 0.5);
        const C2 x = even + Mul(odd, t.split[k]);
        bins[k] = {x[0], x[1]};
    }
}

}  // namespace native
