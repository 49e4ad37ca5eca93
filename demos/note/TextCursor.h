// The note program's editor: the cursor that moves through a document and edits it as keys are
// typed, in insert or overwrite mode. Its column always lies inside the cursor line.
#pragma once

#include "demos/note/TextDocument.h"

class TextCursor {
public:
    explicit TextCursor(TextDocument* document);

    // First line, column 0.
    void home();
    // Each returns false when there is no line to go to; the column is clamped to the new line.
    bool nextLine();
    bool previousLine();
    // False at a line end (or start): the cursor then wraps to the next (or previous) line if
    // there is one.
    bool forward();
    bool backward();

    // The arrow keys.
    bool up() { return previousLine(); }
    bool down() { return nextLine(); }
    bool left() { return backward(); }
    bool right() { return forward(); }

    // One typed key; its low byte decides: 8 Backspace, 9 Tab, 13 Enter, 127 Delete, any other
    // byte is a character to enter.
    void key(int c);

    bool& insertMode() { return insertMode_; }
    TextDocument::Line& currentLine() { return line_; }
    unsigned column() const { return column_; }
    TextDocument::Line begin() { return document_->lines().begin(); }
    TextDocument::Line end() { return document_->lines().end(); }

private:
    bool onLastLine() const;
    void backspace();
    void enter();
    void deleteForward();
    void enterCharacter(char c);

    TextDocument* document_;
    TextDocument::Line line_;
    unsigned column_ = 0;
    bool insertMode_ = true;
};
