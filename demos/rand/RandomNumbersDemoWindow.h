// The rand program's window: running histograms of the two global generators over [0, 1),
// 100 new samples each per 20 ms tick, drawn over each other across the window (Park-Miller in
// yellow, the three shift registers in green) with their counters in the bottom corners.
#pragma once

#include "app/GlutWindow.h"
#include "foundation/ZelRandom.h"
#include "render/ZelFontAscii.h"
#include "render/ZelTextOverlay.h"
#include "scene/ZelHistogram.h"

class RandomNumbersDemoWindow : public GlutWindow {
public:
    // 400 x 400 at (20, 20), double-buffered with depth and stencil.
    RandomNumbersDemoWindow();
    ~RandomNumbersDemoWindow() override;

    void opened() override;
    void closed() override;
    void display() override;
    void tick() override;

    ZelHistogram& lcgHistogram() { return lcgHistogram_; }
    ZelHistogram& lfsrMixHistogram() { return lfsrMixHistogram_; }

private:
    ZelRandomDouble<ZelRandomLCG> lcgRandom;
    ZelRandomDouble<ZelRandomLFSRMix> lfsrMixRandom;
    ZelHistogram lcgHistogram_;
    ZelHistogram lfsrMixHistogram_;
    // No glyphs until opened: the data needs the window's context.
    ZelFontAscii font;
    ZelTextOverlay lcgOverlay;
    ZelTextOverlay lfsrMixOverlay;
};
