// Build-time generator: reads the X11 colour database (rgb.txt) and writes the named colour
// table as a list of ZEL_NAMED_COLOR(name, red, green, blue) entries in strcmp order.
// Usage: colortable <rgb.txt> <output file>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The classic X11 names; a database may carry more (tan, DebianRed, web colours), which the
// table leaves out. tan has only its numbered forms.
const char* const plainNames[] = {
    "aliceBlue",
    "antiqueWhite",
    "aquamarine",
    "azure",
    "beige",
    "bisque",
    "black",
    "blanchedAlmond",
    "blue",
    "blueViolet",
    "brown",
    "burlywood",
    "cadetBlue",
    "chartreuse",
    "chocolate",
    "coral",
    "cornflowerBlue",
    "cornsilk",
    "cyan",
    "darkBlue",
    "darkCyan",
    "darkGoldenrod",
    "darkGray",
    "darkGreen",
    "darkGrey",
    "darkKhaki",
    "darkMagenta",
    "darkOliveGreen",
    "darkOrange",
    "darkOrchid",
    "darkRed",
    "darkSalmon",
    "darkSeaGreen",
    "darkSlateBlue",
    "darkSlateGray",
    "darkSlateGrey",
    "darkTurquoise",
    "darkViolet",
    "deepPink",
    "deepSkyBlue",
    "dimGray",
    "dimGrey",
    "dodgerBlue",
    "firebrick",
    "floralWhite",
    "forestGreen",
    "gainsboro",
    "ghostWhite",
    "gold",
    "goldenrod",
    "gray",
    "green",
    "greenYellow",
    "grey",
    "honeydew",
    "hotPink",
    "indianRed",
    "ivory",
    "khaki",
    "lavender",
    "lavenderBlush",
    "lawnGreen",
    "lemonChiffon",
    "lightBlue",
    "lightCoral",
    "lightCyan",
    "lightGoldenrod",
    "lightGoldenrodYellow",
    "lightGray",
    "lightGreen",
    "lightGrey",
    "lightPink",
    "lightSalmon",
    "lightSeaGreen",
    "lightSkyBlue",
    "lightSlateBlue",
    "lightSlateGray",
    "lightSlateGrey",
    "lightSteelBlue",
    "lightYellow",
    "limeGreen",
    "linen",
    "magenta",
    "maroon",
    "mediumAquamarine",
    "mediumBlue",
    "mediumOrchid",
    "mediumPurple",
    "mediumSeaGreen",
    "mediumSlateBlue",
    "mediumSpringGreen",
    "mediumTurquoise",
    "mediumVioletRed",
    "midnightBlue",
    "mintCream",
    "mistyRose",
    "moccasin",
    "navajoWhite",
    "navy",
    "navyBlue",
    "oldLace",
    "oliveDrab",
    "orange",
    "orangeRed",
    "orchid",
    "paleGoldenrod",
    "paleGreen",
    "paleTurquoise",
    "paleVioletRed",
    "papayaWhip",
    "peachPuff",
    "peru",
    "pink",
    "plum",
    "powderBlue",
    "purple",
    "red",
    "rosyBrown",
    "royalBlue",
    "saddleBrown",
    "salmon",
    "sandyBrown",
    "seaGreen",
    "seashell",
    "sienna",
    "skyBlue",
    "slateBlue",
    "slateGray",
    "slateGrey",
    "snow",
    "springGreen",
    "steelBlue",
    "thistle",
    "tomato",
    "turquoise",
    "violet",
    "violetRed",
    "wheat",
    "white",
    "whiteSmoke",
    "yellow",
    "yellowGreen",
};

// Each of these has the forms 1 to 4.
const char* const numberedStems[] = {
    "antiqueWhite",   "aquamarine",    "azure",         "bisque",        "blue",
    "brown",          "burlywood",     "cadetBlue",     "chartreuse",    "chocolate",
    "coral",          "cornsilk",      "cyan",          "darkGoldenrod", "darkOliveGreen",
    "darkOrange",     "darkOrchid",    "darkSeaGreen",  "darkSlateGray", "deepPink",
    "deepSkyBlue",    "dodgerBlue",    "firebrick",     "gold",          "goldenrod",
    "green",          "honeydew",      "hotPink",       "indianRed",     "ivory",
    "khaki",          "lavenderBlush", "lemonChiffon",  "lightBlue",     "lightCyan",
    "lightGoldenrod", "lightPink",     "lightSalmon",   "lightSkyBlue",  "lightSteelBlue",
    "lightYellow",    "magenta",       "maroon",        "mediumOrchid",  "mediumPurple",
    "mistyRose",      "navajoWhite",   "oliveDrab",     "orange",        "orangeRed",
    "orchid",         "paleGreen",     "paleTurquoise", "paleVioletRed", "peachPuff",
    "pink",           "plum",          "purple",        "red",           "rosyBrown",
    "royalBlue",      "salmon",        "seaGreen",      "seashell",      "sienna",
    "skyBlue",        "slateBlue",     "slateGray",     "snow",          "springGreen",
    "steelBlue",      "tan",           "thistle",       "tomato",        "turquoise",
    "violetRed",      "wheat",         "yellow",
};

struct Rgb {
    int red, green, blue;
};

// "light steel blue" and "LightSteelBlue" both become "lightSteelBlue".
std::string lowerCamelCase(const std::string& x11Name) {
    std::istringstream words(x11Name);
    std::string word;
    std::string result;
    while (words >> word) {
        if (result.empty()) {
            const bool spaced = x11Name.find(' ') != std::string::npos;
            if (spaced) {
                std::transform(word.begin(), word.end(), word.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            } else {
                word[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(word[0])));
            }
        } else {
            word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
        }
        result += word;
    }
    return result;
}

// n / 255 rounded to five decimals, as a literal; 20000 n / 51 is never halfway.
std::string component(int n) {
    const long k = (40000L * n + 51) / 102;
    char text[16];
    std::snprintf(text, sizeof text, "%ld.%05ld", k / 100000, k % 100000);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: colortable <rgb.txt> <output file>\n";
        return 1;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "colortable: cannot read " << argv[1]
                  << " (the X11 colour database, Debian package x11-common)\n";
        return 1;
    }
    std::map<std::string, Rgb> database;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '!') {
            continue;
        }
        std::istringstream fields(line);
        Rgb rgb;
        std::string name;
        if (!(fields >> rgb.red >> rgb.green >> rgb.blue) ||
            !std::getline(fields >> std::ws, name)) {
            continue;
        }
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) {
            name.pop_back();
        }
        database.emplace(lowerCamelCase(name), rgb);
    }

    std::vector<std::string> names(std::begin(plainNames), std::end(plainNames));
    for (const char* stem : numberedStems) {
        for (int i = 1; i <= 4; ++i) {
            names.push_back(stem + std::to_string(i));
        }
    }
    for (const char* grey : {"gray", "grey"}) {
        for (int i = 0; i <= 100; ++i) {
            names.push_back(grey + std::to_string(i));
        }
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::strcmp(a.c_str(), b.c_str()) < 0;
    });

    std::ostringstream out;
    out << "// Generated by tools/colortable from " << argv[1] << "; do not edit.\n";
    for (const std::string& name : names) {
        const auto found = database.find(name);
        if (found == database.end()) {
            std::cerr << "colortable: " << argv[1] << " has no colour " << name << "\n";
            return 1;
        }
        const Rgb& rgb = found->second;
        out << "ZEL_NAMED_COLOR(" << name << ", " << component(rgb.red) << ", "
            << component(rgb.green) << ", " << component(rgb.blue) << ")\n";
    }
    std::ofstream file(argv[2], std::ios::binary);
    file << out.str();
    if (!file.flush()) {
        std::cerr << "colortable: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
