// The note program's editor: the text being edited, one string per line without line ends.
// Never empty: it always holds at least one line.
#pragma once

#include <list>
#include <string>

class TextDocument {
public:
    using Line = std::list<std::string>::iterator;

    TextDocument();

    // Leaves exactly one empty line.
    void clear();

    std::list<std::string>& lines() { return lines_; }
    const std::list<std::string>& lines() const { return lines_; }

private:
    std::list<std::string> lines_;
};
