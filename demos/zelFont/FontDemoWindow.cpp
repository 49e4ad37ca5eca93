/*
 * Turns each menu choice into a change of the font, the text box or the background image, which
 * the next redraw then shows. Constant tables hold the choices; opened gives each entry the first
 * value of its run plus the table index, and menu subtracts that first value to find the row
 * again. The overlay and the background work on the window's own font and texture, so loading new
 * data into these is enough to change the picture. The resources loaded in opened are released in
 * closed.
 */
#include "demos/zelFont/FontDemoWindow.h"

#include "demos/zelFont/FontDemoTextures.h"
#include "foundation/NamedColors.h"
#include "foundation/TextHelpers.h"
#include "render/fonts/BuiltInFonts.h"

#include <GL/glut.h>

#include <iterator>
#include <string>

namespace {

// Menu values: fonts 0 to 15, then the box's settings.
enum : int {
    // The runs must not overlap, since menu tells entries apart by value alone. Eight fades from
    // 18 end at 25, just before MENU_HORIZONTAL.
    MENU_SHADOW = 16,
    MENU_BORDER = 17,
    MENU_FADE = 18,       // to 25
    MENU_HORIZONTAL = 26, // to 28
    MENU_VERTICAL = 29,   // to 31
    MENU_BACKGROUND = 32, // to 35
    MENU_SCHEME = 36,     // to 41
};

// The size is stored beside the pointer because sizeof gives the byte count only while the array
// itself is named, as in the table below.
struct FontChoice {
    const char* label;
    const unsigned char* data;
    std::size_t size;
};

const FontChoice fonts[] = {
    {"Antique", fontAntique, sizeof fontAntique},
    {"Art", fontArt, sizeof fontArt},
    {"Broadway", fontBroadway, sizeof fontBroadway},
    {"Courier", fontCourier, sizeof fontCourier},
    {"ISO", fontIso, sizeof fontIso},
    {"LCD", fontLcd, sizeof fontLcd},
    {"Mac Big", fontMacBig, sizeof fontMacBig},
    {"Mac Small", fontMacSmall, sizeof fontMacSmall},
    {"Police", fontPolice, sizeof fontPolice},
    {"Roman", fontRoman, sizeof fontRoman},
    {"Sanserif", fontSanserif, sizeof fontSanserif},
    {"Spranto", fontSpranto, sizeof fontSpranto},
    {"Thindemo", fontThindemo, sizeof fontThindemo},
    {"VGA Big", fontVgaBig, sizeof fontVgaBig},
    {"VGA Small", fontVgaSmall, sizeof fontVgaSmall},
    {"Wiggly", fontWiggly, sizeof fontWiggly},
};

struct FadeChoice {
    const char* label;
    double alpha;
};

const FadeChoice fades[] = {{"  0%", 0},   {" 10%", 0.1}, {" 20%", 0.2},  {" 30%", 0.3},
                            {" 40%", 0.4}, {" 50%", 0.5}, {" 75%", 0.75}, {"100%", 1.0}};

struct BackgroundChoice {
    const char* label;
    const unsigned char* image;
    std::size_t size;
};

const BackgroundChoice backgrounds[] = {{"Army", textureArmy, sizeof textureArmy},
                                        {"Carving", textureCarving, sizeof textureCarving},
                                        {"Ice", textureIce, sizeof textureIce},
                                        {"Stone", textureStone, sizeof textureStone}};

// The colours are held by reference, so a row reads them when the scheme is picked, not when the
// table is built.
struct Scheme {
    const char* label;
    const ZelColor& text;
    const ZelColor& shadow;
    const ZelColor& border;
    const ZelColor& fade;
    double fadeAlpha;
};

const Scheme schemes[] = {
    {"Grey", white, black, black, black, 0.3},
    {"Grey2", grey, black, black, grey, 0.1},
    {"Red", orangeRed, black, black, darkRed, 0.2},
    {"Green", lightGreen, black, darkGreen, darkGreen, 0.3},
    {"Blue", lightSteelBlue, black, black, darkGrey, 0.3},
    {"Yellow", yellow, black, black, blue, 0.3},
};

constexpr int fontCount = static_cast<int>(std::size(fonts));
constexpr int fadeCount = static_cast<int>(std::size(fades));
constexpr int backgroundCount = static_cast<int>(std::size(backgrounds));
// The schemes are the last run of the enum, so a new row moves no other value; the check below
// therefore leaves them out.
constexpr int schemeCount = static_cast<int>(std::size(schemes));
// Each table fills its run of menu values.
static_assert(fontCount == MENU_SHADOW && MENU_FADE + fadeCount == MENU_HORIZONTAL &&
              MENU_BACKGROUND + backgroundCount == MENU_SCHEME);

// Two title lines, an empty line and the 256 codes in 16 rows; the null character and the line
// feed would break the table, so blanks stand in for them.
std::string fontTable() {
    std::string text = "ZEL Font Demo\n[Left Mouse Click]\n";
    for (int code = 0; code < 256; ++code) {
        // A line feed goes before each group of 16 codes. The one at code 0 follows the title's
        // own line feed and so makes the empty line.
        if (code % 16 == 0)
            text += '\n';
        // The condition covers both comparisons. Code 65 lands in the fifth row, second column,
        // because 65 = 4 * 16 + 1.
        text += code == 0 || code == 10 ? ' ' : static_cast<char>(code);
    }
    return text + '\n';
}

} // namespace

// The overlay and the background get the addresses of members, so this window must outlive their
// use and must not be moved in memory.
FontDemoWindow::FontDemoWindow(int width, int height, int x, int y)
    : GlutWindowExaminer("ZEL Font Demo", width, height, x, y, GLUT_DOUBLE), font(nullptr),
      textureFont(nullptr), overlay(&font, &viewport), texture(GL_TEXTURE_2D),
      background(&texture, true, false), menu_(GLUT_LEFT_BUTTON) {}

FontDemoWindow::~FontDemoWindow() = default;

void FontDemoWindow::opened() {
    // 1 is the centre in both directions, the same number menu computes for the "Center" entries.
    overlay.horizontalAlignment() = 1;
    overlay.verticalAlignment() = 1;
    toWide(overlay.text(), fontTable());
    font.init(fontIso, sizeof fontIso);
    texture.init(textureIce, sizeof textureIce, true);
    glClearColor(0.5, 0.5, 0.5, 0);

    // The font run starts at 0, so the table index is the menu value itself; the other tables add
    // their first value.
    GlutMenu* fontMenu = menu_.newSubMenu();
    for (int value = 0; value < fontCount; ++value)
        fontMenu->addEntry(fonts[value].label, value);
    GlutMenu* horizontalMenu = menu_.newSubMenu();
    horizontalMenu->addEntry("Left", MENU_HORIZONTAL);
    horizontalMenu->addEntry("Center", MENU_HORIZONTAL + 1);
    horizontalMenu->addEntry("Right", MENU_HORIZONTAL + 2);
    GlutMenu* verticalMenu = menu_.newSubMenu();
    verticalMenu->addEntry("Top", MENU_VERTICAL);
    verticalMenu->addEntry("Center", MENU_VERTICAL + 1);
    verticalMenu->addEntry("Bottom", MENU_VERTICAL + 2);
    GlutMenu* fadeMenu = menu_.newSubMenu();
    for (int i = 0; i < fadeCount; ++i)
        fadeMenu->addEntry(fades[i].label, MENU_FADE + i);
    GlutMenu* backgroundMenu = menu_.newSubMenu();
    for (int i = 0; i < backgroundCount; ++i)
        backgroundMenu->addEntry(backgrounds[i].label, MENU_BACKGROUND + i);
    GlutMenu* schemeMenu = menu_.newSubMenu();
    for (int i = 0; i < schemeCount; ++i)
        schemeMenu->addEntry(schemes[i].label, MENU_SCHEME + i);

    // This order is only the order of the entries; their values decide what they do, so lines can
    // be moved without touching menu.
    menu_.addSubMenu("Font", *fontMenu);
    menu_.addSubMenu("Horizontal", *horizontalMenu);
    menu_.addSubMenu("Vertical", *verticalMenu);
    menu_.addSubMenu("Fade", *fadeMenu);
    menu_.addEntry("Shadow", MENU_SHADOW);
    menu_.addEntry("Border", MENU_BORDER);
    menu_.addSubMenu("Background", *backgroundMenu);
    menu_.addSubMenu("Scheme", *schemeMenu);
    // No branch of menu below handles this value; it is left to the base class, which is handed
    // every value first.
    menu_.addEntry("Close", MENU_CLOSE);
    menu_.attach();
}

// Clearing the menu matters when the window is opened again: opened adds all its entries anew.
void FontDemoWindow::closed() {
    textureFont.clear();
    font.init(nullptr);
    texture.init(nullptr, true);
    menu_.clear();
}

void FontDemoWindow::display() {
    glClear(GL_COLOR_BUFFER_BIT);
    // The window asks for no depth buffer, so drawing order alone puts the text over the
    // background.
    glDisable(GL_DEPTH_TEST);
    // Both draw in window pixels: the examiner's view plays no part.
    background.draw();
    overlay.draw();
}

void FontDemoWindow::menu(int value) {
    GlutWindowExaminer::menu(value);
    if (value >= 0 && value < fontCount) {
        font.init(fonts[value].data, fonts[value].size);
    } else if (value == MENU_SHADOW) {
        overlay.shadow() = !overlay.shadow();
    } else if (value == MENU_BORDER) {
        overlay.border() = !overlay.border();
    } else if (value >= MENU_FADE && value < MENU_FADE + fadeCount) {
        // Only the alpha changes. "50%" after the "Red" scheme keeps darkRed with alpha 0.5;
        // picking "Red" again brings back 0.2.
        overlay.fadeColor().alpha() = fades[value - MENU_FADE].alpha;
    } else if (value >= MENU_HORIZONTAL && value < MENU_HORIZONTAL + 3) {
        overlay.horizontalAlignment() = value - MENU_HORIZONTAL;
    } else if (value >= MENU_VERTICAL && value < MENU_VERTICAL + 3) {
        overlay.verticalAlignment() = value - MENU_VERTICAL;
    } else if (value >= MENU_BACKGROUND && value < MENU_BACKGROUND + backgroundCount) {
        // Value 34 gives index 2, "Ice".
        const BackgroundChoice& choice = backgrounds[value - MENU_BACKGROUND];
        texture.init(choice.image, choice.size, true);
    } else if (value >= MENU_SCHEME && value < MENU_SCHEME + schemeCount) {
        // A scheme sets colours only; whether shadow and border are drawn stays as the user left
        // it.
        const Scheme& scheme = schemes[value - MENU_SCHEME];
        overlay.color() = scheme.text;
        overlay.shadowColor() = scheme.shadow;
        overlay.borderColor() = scheme.border;
        // The named colour is opaque; the scheme's own alpha replaces it.
        overlay.fadeColor() = scheme.fade;
        overlay.fadeColor().alpha() = scheme.fadeAlpha;
    }
    postRedisplay();
}
