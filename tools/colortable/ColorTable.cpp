// Build-time generator: reads the X11 colour database (rgb.txt) and writes the named colour
// table as a list of ZEL_NAMED_COLOR(name, red, green, blue) entries in strcmp order.
// Usage: colortable <rgb.txt> <output file>
#include "tools/colortable/ColorNameList.h"
#include "tools/common/GeneratedFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Parses each colour line of the database into a map keyed by the camel-case form of its name,
// then builds the list of wanted names separately and looks each one up. The wanted list alone
// decides what is emitted: database colours outside it are dropped, and a wanted name the database
// lacks ends the run with status 1.
const Generator colortable = {"colortable", "tools/colortable"};

struct Rgb {
    int red, green, blue;
};

// "light steel blue" and "LightSteelBlue" both become "lightSteelBlue".
std::string lowerCamelCase(const std::string& x11Name) {
    std::istringstream words(x11Name);
    std::string word;
    std::string result;
    // A name without spaces loses only its leading capital, so its inner capitals still mark the
    // words. In a spaced name the first word is lowercased whole and later words get a capital.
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
    // Integer rounding in units of 0.00001: adding half the divisor before dividing rounds to
    // nearest. For 128, 5120051 / 102 gives 50196, printed as 0.50196; 255 gives exactly 100000,
    // printed as 1.00000.
    const long k = (40000L * n + 51) / 102;
    char text[16];
    std::snprintf(text, sizeof text, "%ld.%05ld", k / 100000, k % 100000);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: colortable <rgb.txt> <output file>\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        reportError(colortable, std::string("cannot read ") + argv[1] +
                                    " (the X11 colour database, Debian package x11-common)");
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
        // A line that lacks three numbers and a name is skipped silently. The rest of the line is
        // taken as the name, since it may contain spaces.
        if (!(fields >> rgb.red >> rgb.green >> rgb.blue) ||
            !std::getline(fields >> std::ws, name)) {
            continue;
        }
        // Must precede lowerCamelCase, which would take a trailing space for a word separator and
        // turn "LightSteelBlue " into "lightsteelblue".
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) {
            name.pop_back();
        }
        // Both spellings of a colour give the same key, and emplace keeps the first entry read.
        database.emplace(lowerCamelCase(name), rgb);
    }

    std::vector<std::string> names(std::begin(colorNameList::plainNames),
                                   std::end(colorNameList::plainNames));
    for (const char* stem : colorNameList::numberedStems) {
        for (int i = 1; i <= 4; ++i) {
            names.push_back(stem + std::to_string(i));
        }
    }
    for (const char* grey : {"gray", "grey"}) {
        for (int i = 0; i <= 100; ++i) {
            names.push_back(grey + std::to_string(i));
        }
    }
    // Byte order, not numeric order: gray10 comes before gray2.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::strcmp(a.c_str(), b.c_str()) < 0;
    });

    GeneratedFile out(colortable, argv[2], std::string(" from ") + argv[1]);
    for (const std::string& name : names) {
        const auto found = database.find(name);
        // Returns before write() is called on the output.
        if (found == database.end()) {
            reportError(colortable, std::string(argv[1]) + " has no colour " + name);
            return 1;
        }
        const Rgb& rgb = found->second;
        out << "ZEL_NAMED_COLOR(" << name << ", " << component(rgb.red) << ", "
            << component(rgb.green) << ", " << component(rgb.blue) << ")\n";
    }
    return out.write() ? 0 : 1;
}
