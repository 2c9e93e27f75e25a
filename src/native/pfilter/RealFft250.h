#pragma once

#include <array>
#include <complex>

namespace native {

// Discrete Fourier transform of 250 real samples (one epoch, 1 Hz bins at 250 Hz):
//   X[k] = sum_n x[n] exp(-2 pi i k n / 250)
// The even and odd samples are packed into one complex sequence of 125 = 5^3 points, which a
// radix-5 decimation-in-time FFT transforms in three passes; the bins of the real sequence
// are then split out of it. Only the bins asked for are split.
//
// Each complex value is one two-lane vector (real, imaginary) of the compiler's generic
// vector extension, so one operation handles both parts; on targets without vector units the
// compiler splits it into scalar code.
class RealFft250 {
public:
    static constexpr int kLength = 250;
    static constexpr int kHalf = kLength / 2;   // 125
    static constexpr int kMaxBins = kHalf + 1;  // bins 0..125 describe a real sequence

    typedef double Complex2 __attribute__((vector_size(16)));

    RealFft250();

    // Bins 0 .. binCount-1 of x (binCount at most kMaxBins) into bins.
    void Transform(const double* x, std::complex<double>* bins, int binCount);

    // The same for (x[n] - offset) * scale[n], so that a caller can remove a mean and apply
    // a window in the same pass as the packing.
    void TransformWeighted(const double* x, double offset, const double* scale,
                           std::complex<double>* bins, int binCount);

private:
    void Passes();
    void Split(std::complex<double>* bins, int binCount) const;

    std::array<Complex2, kHalf> z_{};
};

}  // namespace native
