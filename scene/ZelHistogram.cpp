/*
 * Sorts doubles into bins and draws the counts with fixed-function OpenGL. add turns a value into
 * a bin index and hands it to addBin, which keeps the counters and calls reset when size_ no
 * longer matches the bin vector. A changed size therefore leaves the old counts on display until
 * the next sample or reset. draw takes its vertical scale from largestBin, so the stored counts
 * need no scaling of their own.
 */
#include "scene/ZelHistogram.h"

#include "foundation/NamedColors.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <climits>
#include <cmath>

ZelHistogram::ZelHistogram() : ZelShape(true) {
    color() = yellow;
    name() = "histogram";
}

ZelHistogram::~ZelHistogram() {}

void ZelHistogram::reset() {
    size_ = std::max(size_, 0);
    bins_.assign(static_cast<size_t>(size_), 0);
    samples_ = 0;
    outliers_ = 0;
}

void ZelHistogram::add(double x) {
    const double n = static_cast<double>(bins_.size());
    const double t = (x - min_) / (max_ - min_) * n;
    int bin = -1;
    if (std::isfinite(t)) {
        // Rounds down, not towards zero, so a value just below min_ becomes bin -1 and not bin 0.
        // With 4 bins over 0 to 1, 0.6 gives 2.4 and bin 2, -0.1 gives -0.4 and bin -1, and 1.0
        // gives bin 4, one past the end.
        const double lower = std::floor(t);
        // Converting a double outside the int range is undefined, so such a value keeps -1 and
        // counts as an outlier.
        if (lower >= static_cast<double>(INT_MIN) && lower <= static_cast<double>(INT_MAX))
            bin = static_cast<int>(lower);
    }
    addBin(bin);
}

void ZelHistogram::addBin(int bin) {
    if (static_cast<int>(bins_.size()) != size_)
        reset();
    ++samples_;
    if (bin >= 0 && bin < static_cast<int>(bins_.size()))
        ++bins_[static_cast<size_t>(bin)];
    else
        ++outliers_;
    // Whichever sample reaches the limit: the next one would wrap the counter to 0.
    if (samples_ == 0xFFFFFFFFu) {
        samples_ = 0x7FFFFFFFu;
        // The shift drops the remainder: a count of 5 becomes 2, and 1 becomes 0.
        for (std::uint32_t& count : bins_)
            count >>= 1;
    }
}

unsigned ZelHistogram::smallestBin() const {
    if (bins_.empty())
        return 0xFFFFFFFFu;
    return *std::min_element(bins_.begin(), bins_.end());
}

unsigned ZelHistogram::largestBin() const {
    if (bins_.empty())
        return 0;
    return *std::max_element(bins_.begin(), bins_.end());
}

void ZelHistogram::draw() {
    // The negated test also refuses a NaN bound.
    if (!visible() || !(min_ < max_) || bins_.empty())
        return;
    // At least 1, since bins that are all zero would give gluOrtho2D an empty vertical range.
    const unsigned top = std::max(largestBin(), 1u);
    const int n = static_cast<int>(bins_.size());

    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(0, n, 0, top);
    glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    // Shrunk by 1% towards the origin, so the top and right edges stay inside the viewport.
    glPushMatrix();
    glScaled(0.99, 0.99, 1.0);
    applyColor();
    if (line_) {
        // The points sit at the bin centres.
        glTranslatef(0.5f, 0.0f, 0.0f);
        glBegin(GL_LINE_STRIP);
        for (int i = 0; i < n; ++i)
            glVertex2i(i, static_cast<GLint>(bins_[static_cast<size_t>(i)]));
    } else {
        glBegin(GL_LINE_STRIP);
        glVertex2i(0, 0);
        for (int i = 0; i < n; ++i) {
            const GLint count = static_cast<GLint>(bins_[static_cast<size_t>(i)]);
            // Two vertices per bin draw its flat top, and the step to the next bin draws the side:
            // counts 2 and 5 give (0,2), (1,2), (1,5), (2,5).
            glVertex2i(i, count);
            glVertex2i(i + 1, count);
        }
        glVertex2i(n, 0);
    }
    glEnd();
    // This pop and the next both act on the projection stack, so the mode may change to model-view
    // only after them.
    glPopMatrix();
    glPopAttrib();
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

ReferenceCountPtr<ZelField> ZelHistogram::settings() {
    ZelFields* group = new ZelFields(name());
    group->add(visible(), "display");
    group->add(line_, "line");
    group->add(color(), "color");
    group->add(min_, 1.0, "min");
    group->add(max_, 1.0, "max");
    group->add(size_, "size");
    group->add(cumulative_, "cumulative");
    group->add(new ZelFieldFunc<ZelHistogram>("reset", this, &ZelHistogram::reset, true));
    return ReferenceCountPtr<ZelField>(group);
}
