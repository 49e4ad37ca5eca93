/*
 * Keeps a position in a list of lines and edits the text there one key at a time. The position is
 * a list iterator plus a column, and a column equal to the line's length means just past its last
 * character. Backspace and Delete can join two lines and Enter can split one. List iterators
 * survive the insertion and erasure of other elements, so the cursor stays valid as long as its
 * own line is not erased. After the document is cleared from outside, home must run before any
 * other use.
 */
#include "demos/note/TextCursor.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr unsigned char backspaceKey = 8;
constexpr unsigned char tabKey = 9;
constexpr unsigned char enterKey = 13;
constexpr unsigned char deleteKey = 127;

} // namespace

TextCursor::TextCursor(TextDocument* document) : document_(document) {
    home();
}

void TextCursor::home() {
    line_ = document_->lines().begin();
    column_ = 0;
}

bool TextCursor::onLastLine() const {
    return std::next(line_) == document_->lines().end();
}

bool TextCursor::nextLine() {
    if (onLastLine())
        return false;
    ++line_;
    // Going from column 10 to a line of 4 characters gives column 4; the former column is not
    // remembered for later moves.
    column_ = std::min<unsigned>(column_, static_cast<unsigned>(line_->size()));
    return true;
}

bool TextCursor::previousLine() {
    if (line_ == document_->lines().begin())
        return false;
    --line_;
    column_ = std::min<unsigned>(column_, static_cast<unsigned>(line_->size()));
    return true;
}

bool TextCursor::forward() {
    if (column_ < line_->size()) {
        ++column_;
        return true;
    }
    if (!onLastLine()) {
        ++line_;
        column_ = 0;
    }
    return false;
}

bool TextCursor::backward() {
    if (column_ > 0) {
        --column_;
        return true;
    }
    if (line_ != document_->lines().begin()) {
        --line_;
        column_ = static_cast<unsigned>(line_->size());
    }
    return false;
}

void TextCursor::key(int c) {
    switch (static_cast<unsigned char>(c & 0xFF)) {
    case backspaceKey:
        backspace();
        break;
    case tabKey:
        // Tab inserts in overwrite mode too.
        line_->insert(column_, 3, ' ');
        column_ += 3;
        break;
    case enterKey:
        enter();
        break;
    case deleteKey:
        deleteForward();
        break;
    default:
        enterCharacter(static_cast<char>(c & 0xFF));
        break;
    }
}

void TextCursor::backspace() {
    if (column_ > 0) {
        line_->erase(--column_, 1);
        return;
    }
    if (line_ == document_->lines().begin())
        return;
    // A second iterator is needed because line_ must leave this line before it is erased, or the
    // cursor would dangle.
    const TextDocument::Line joined = line_;
    --line_;
    // Taken before the append, so the cursor stands at the seam: joining "ab" and "cd" leaves it
    // at column 2.
    column_ = static_cast<unsigned>(line_->size());
    line_->append(*joined);
    document_->lines().erase(joined);
}

void TextCursor::enter() {
    const bool atEnd = column_ == line_->size();
    if (insertMode_) {
        document_->lines().insert(std::next(line_), line_->substr(column_));
        // The tail must be copied to the new line before it is cut here: "abcd" at column 1
        // becomes "a" and "bcd".
        line_->erase(column_);
    } else if (!atEnd) {
        // The character under the cursor gives way to the line break.
        document_->lines().insert(std::next(line_), line_->substr(column_ + 1));
        // The same "abcd" at column 1 becomes "a" and "cd" in overwrite mode.
        line_->erase(column_);
    } else if (onLastLine()) {
        // At a line end, overwriting Enter just moves down; a line is added only when none
        // follows.
        document_->lines().emplace_back();
    }
    // Each path above leaves a line below the cursor, so this move succeeds.
    nextLine();
    column_ = 0;
}

void TextCursor::deleteForward() {
    if (column_ < line_->size()) {
        line_->erase(column_, 1);
        return;
    }
    if (onLastLine())
        return;
    const TextDocument::Line next = std::next(line_);
    line_->append(*next);
    document_->lines().erase(next);
}

void TextCursor::enterCharacter(char c) {
    // At the line end there is nothing to overwrite, so the character is inserted in either mode.
    if (!insertMode_ && column_ < line_->size())
        (*line_)[column_] = c;
    else
        line_->insert(line_->begin() + column_, c);
    ++column_;
}
