// Scene layer: a shape that counts samples of a double in equal bins over [min, max) and draws
// the counts as a line graph filling the current viewport. It also counts all samples and the
// outliers that fall into no bin, and halves every count before the sample counter overflows.
#pragma once

#include "scene/ZelShape.h"

#include <cstdint>
#include <vector>

class ZelHistogram : public ZelShape {
public:
    // Solid, yellow, named "histogram"; no bins until the first reset or addBin.
    ZelHistogram();
    ~ZelHistogram() override;

    // Unlit, without depth test, under matrices of its own: ignores the transformation and
    // leaves the matrices and enables as it found them (the matrix mode ends as model-view).
    // Draws nothing when invisible, without bins, or unless min < max.
    void draw() override;
    // "display", "line", "color", "min", "max", "size", "cumulative" and the command "reset".
    ReferenceCountPtr<ZelField> settings() override;

    // size bins of 0 (a negative size becomes 0); both counters 0.
    void reset();
    // Bins by the current bin count, taken before a pending size change: a histogram without
    // bins puts its first finite sample into bin 0. Infinite and NaN samples are outliers.
    void add(double x);
    // Applies a size change first (clearing every count); an index outside the bins counts as
    // an outlier.
    void addBin(int bin);

    // Line through the bin centres (true) or step outline closed down to the axis (false).
    bool& line() { return line_; }
    double& min() { return min_; }
    double& max() { return max_; }
    // Takes effect at the next reset or addBin.
    int& size() { return size_; }
    unsigned samples() const { return samples_; }
    unsigned outliers() const { return outliers_; }
    const std::vector<std::uint32_t>& bins() const { return bins_; }
    // 0xFFFFFFFF when there are no bins.
    unsigned smallestBin() const;
    // 0 when there are no bins.
    unsigned largestBin() const;

protected:
    // Protected so that derived shapes (and tests) can start from given counts.
    double min_ = 0.0;
    double max_ = 1.0;
    int size_ = 0;
    // Offered among the settings; nothing reads it.
    bool cumulative_ = true;
    bool line_ = true;
    std::uint32_t samples_ = 0;
    std::uint32_t outliers_ = 0;
    std::vector<std::uint32_t> bins_;
};
