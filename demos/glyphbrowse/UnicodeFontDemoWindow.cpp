#include "demos/glyphbrowse/UnicodeFontDemoWindow.h"

#include "demos/glyphbrowse/GlyphBrowserTextures.h"
#include "demos/glyphbrowse/UnicodeBlocks.h"
#include "demos/glyphbrowse/Utf16TextFile.h"
#include "demos/glyphbrowse/VisibleText.h"
#include "foundation/TextHelpers.h"
#include "render/fonts/UnicodeFontData.h"

#include <GL/glut.h>

#include <iostream>

namespace {

// Indexed by sample number, so the order must match sampleText.
const char* const sampleLabels[sampleCount] = {"German",   "Greek",      "Chinese",
                                               "Japanese", "Australian", "Russian"};

// The value is firstBlockMenuValue plus the index in unicodeBlockStart: Greek is 13, so index 7,
// which holds 0x0370. A block inserted in that table shifts the values of all blocks after it.
struct ViewEntry {
    const char* label;
    int value;
};

// Menu values of the block table (6 is Basic Latin, 59 Specials).
const ViewEntry viewEntries[] = {
    {"Basic Latin", 6},
    {"Greek", 13},
    {"Cyrillic", 14},
    {"Armenian", 15},
    {"Hebrew", 16},
    {"Arabic", 17},
    {"Thai", 18},
    {"Lao", 19},
    {"Currency Symbols", 26},
    {"Mathematical Operators", 31},
    {"Dingbats", 40},
    {"Hiragana", 43},
    {"Katakana", 44},
    {"CJK Unified", 49},
    {"Hangul Syllables", 50},
};

} // namespace

// Members are constructed in the order the class declares them, so font and texture exist before
// overlay and background receive their addresses.
UnicodeFontDemoWindow::UnicodeFontDemoWindow(const std::string& title, int width, int height, int x,
                                             int y, unsigned displayMode)
    : GlutWindow(title, width, height, x, y, displayMode), overlay(&font, &viewport),
      texture(GL_TEXTURE_2D), background(&texture, true, false) {}

UnicodeFontDemoWindow::~UnicodeFontDemoWindow() = default;

void UnicodeFontDemoWindow::opened() {
    font.init(fontUnicode, fontUnicodeSize);
    texture.init(textureGlyphBackground, sizeof textureGlyphBackground, true);

    // No box: only the text and its shadow.
    overlay.border() = false;
    overlay.fadeColor().alpha() = 0.0;
    overlay.shadow() = true;
    // Tints the texture.
    background.color() = ZelColor(0.8, 0.8, 0.9, 1.0);
    glClearColor(0, 0, 0, 0);

    GlutMenu* sampleMenu = leftButtonMenu.newSubMenu();
    // Samples take the values 0 to 5 and blocks start at 6, since one menu() handles both
    // submenus. A seventh sample would get 6, which menu() tests as a sample first, and Basic
    // Latin could no longer be chosen.
    for (int value = 0; value < sampleCount; ++value)
        sampleMenu->addEntry(sampleLabels[value], value);
    GlutMenu* viewMenu = leftButtonMenu.newSubMenu();
    for (const ViewEntry& entry : viewEntries)
        viewMenu->addEntry(entry.label, entry.value);
    leftButtonMenu.addSubMenu("Sample", *sampleMenu);
    leftButtonMenu.addSubMenu("View", *viewMenu);
    leftButtonMenu.addEntry("Close", MENU_CLOSE);
    leftButtonMenu.attach();

    for (int value = 0; value < sampleCount; ++value) {
        samples_[value].clear();
        appendUtf8(samples_[value], sampleText[value]);
    }
    // A file named on the command line was read before the font was there to measure it.
    cutText();
}

void UnicodeFontDemoWindow::closed() {
    // While the context is current: the glyph lists and the texture go with it.
    font.init(nullptr);
    texture.init(nullptr, true);
}

void UnicodeFontDemoWindow::display() {
    glClear(GL_COLOR_BUFFER_BIT);
    // The flag is cleared only when write() reports success; otherwise the next display tries
    // again.
    if (browse && dirty && chart_.write(overlay.text(), start, font))
        dirty = false;
    background.draw();
    overlay.draw();
}

void UnicodeFontDemoWindow::cutText() {
    // The chart is laid out to fit the window already.
    if (browse)
        return;
    // A text file may hold megabytes: the overlay gets only what fits the window, which draws
    // the same pixels as the whole text would.
    const int inset = overlay.margin() + overlay.padding();
    // One inset is taken off, not two: the text begins that far from the left and top and may run
    // on to the opposite edges. The chart keeps the inset on both sides, see reshape().
    visibleText(overlay.text(), wholeText_, font, viewport.width() - inset,
                viewport.height() - inset);
}

void UnicodeFontDemoWindow::special(int key, int x, int y) {
    GlutWindow::special(key, x, y);
    switch (key) {
    // From a sample or file these keys lead back to the chart, moved on from where it was left,
    // because setBrowse(false, ...) does not touch start. A page is as many rows as the chart
    // currently has.
    case GLUT_KEY_UP:
        setBrowse(true, chart_.scrolled(start, -1));
        break;
    case GLUT_KEY_DOWN:
        setBrowse(true, chart_.scrolled(start, 1));
        break;
    case GLUT_KEY_PAGE_UP:
        setBrowse(true, chart_.scrolled(start, -chart_.rows()));
        break;
    case GLUT_KEY_PAGE_DOWN:
        setBrowse(true, chart_.scrolled(start, chart_.rows()));
        break;
    default:
        break;
    }
    postRedisplay();
}

void UnicodeFontDemoWindow::menu(int value) {
    GlutWindow::menu(value);
    unsigned short blockStart = 0;
    if (value >= 0 && value < sampleCount) {
        // A copy, so the sample survives when another text replaces wholeText_.
        wholeText_ = samples_[value];
        setBrowse(false, 0);
    } else if (unicodeBlockForMenuValue(value, blockStart)) {
        setBrowse(true, blockStart);
    }
    postRedisplay();
}

void UnicodeFontDemoWindow::reshape(int newWidth, int newHeight) {
    GlutWindow::reshape(newWidth, newHeight);
    chart_.fit(newWidth, newHeight, 2 * (overlay.margin() + overlay.padding()));
    // The new size can change how much the chart holds, so its text has to be built again even
    // though start is the same.
    dirty = true;
    cutText();
}

// The parameters hide the members of the same name, hence this-> below. With browse false, start
// is ignored and the chart keeps its place.
void UnicodeFontDemoWindow::setBrowse(bool browse, unsigned short start) {
    if (browse) {
        overlay.text().clear();
        dirty = true;
        this->start = start;
    }
    // Must be set before cutText(), which returns at once while the member says browse and would
    // otherwise leave the old content in the overlay.
    this->browse = browse;
    cutText();
}

void UnicodeFontDemoWindow::loadText(const std::string& fileName) {
    // A file shown without its odd last byte gets its line as well as one it cannot show.
    std::string reason;
    readUtf16File(fileName, wholeText_, reason);
    if (!reason.empty())
        std::cerr << "glyphbrowse: " << fileName << ": " << reason << std::endl;
    setBrowse(false, 0);
}
