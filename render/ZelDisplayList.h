// Rendering layer: a shape that owns one OpenGL display list. Commands are recorded once between
// newList and endList and replayed by draw in whatever OpenGL state is current.
#pragma once

#include "scene/ZelShape.h"

#include <GL/gl.h>

class ZelDisplayList : public ZelShape {
public:
    ZelDisplayList();
    ~ZelDisplayList() override;
    ZelDisplayList(const ZelDisplayList&) = delete;
    ZelDisplayList& operator=(const ZelDisplayList&) = delete;

    // Starts recording (GL_COMPILE or GL_COMPILE_AND_EXECUTE); the name is made on first use and
    // kept, so recording again replaces the contents.
    void newList(GLenum mode);
    void endList();
    // Calls the list; no transformation, colour or visibility of its own.
    void draw() override;
    void clear();

private:
    GLuint listName_ = noList;
    static constexpr GLuint noList = ~GLuint(0);
};
