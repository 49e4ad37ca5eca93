/*
 * Copies rectangles of a real window's colour, depth and stencil buffers into memory and checks
 * the bytes, the files written from them and the picture drawn back. A painted test picture has
 * values that can be computed again for each pixel, so results are compared with known numbers.
 * The frame buffer objects take their rectangle from the GL viewport when constructed or told to
 * read, and draw into the viewport of the moment, so glViewport has to come before these steps. In
 * memory the bottom row is first, while the PPM and PNG files start with the top row.
 */
#include "render/ZelFrameBuffer.h"

#include "tests/support/GLTestContext.h"
#include "tests/support/TestFiles.h"

#include <cstring>
#include <sstream>
#include <string>

namespace {

using DepthBuffer = ZelFrameBufferZ<unsigned int, GL_UNSIGNED_INT>;
using StencilBuffer = ZelFrameBufferStencil<unsigned char, GL_UNSIGNED_BYTE>;

// The test picture: every pixel of a small area differs in colour and stencil; the depth runs
// from 0 in column 0 to 1 in column 3.
unsigned redAt(int x, int y) {
    // For the 4 by 2 area red runs from 10 to 131, green from 170 to 203, blue from 0 to 21 and
    // the stencil from 0 to 13, so each fits a byte. A larger area can leave that range: green in
    // column 0 falls below 0 from row 7 on.
    return 10 + 40 * x + y;
}
unsigned greenAt(int x, int y) {
    return 200 - 30 * y + x;
}
unsigned blueAt(int x, int y) {
    return x * y * 7;
}
unsigned stencilAt(int x, int y) {
    return x + 10 * y;
}

// Clears one window pixel at a time with the scissor, which gives exact values.
void paintPicture(int left, int bottom, int width, int height) {
    // glClear ignores the viewport but keeps to the scissor box, so each clear touches one pixel.
    glEnable(GL_SCISSOR_TEST);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            glScissor(left + x, bottom + y, 1, 1);
            glClearColor(redAt(x, y) / 255.0f, greenAt(x, y) / 255.0f, blueAt(x, y) / 255.0f, 1);
            glClearStencil(static_cast<GLint>(stencilAt(x, y)));
            glClearDepth(x / 3.0);
            glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
    glDisable(GL_SCISSOR_TEST);
    // Clear values are lasting state; without this reset a later glClear would fill the window
    // with the last pixel's values.
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClearDepth(1);
}

unsigned byteAt(const std::string& s, std::size_t i) {
    // Without the step through unsigned char, a byte of 200 could be sign-extended to a huge
    // unsigned number.
    return static_cast<unsigned char>(s[i]);
}

std::string bytesOf(std::initializer_list<unsigned> values) {
    std::string bytes;
    for (unsigned value : values)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}

unsigned depthAt(const std::string& buffer, std::size_t i) {
    unsigned depth;
    std::memcpy(&depth, buffer.data() + 4 * i, 4);
    return depth;
}

void setDepths(DepthBuffer& frame, std::initializer_list<unsigned> depths) {
    // Changes the copy in memory, not the window. There must be no more values than pixels, as the
    // loop does not check the end of the buffer.
    std::size_t i = 0;
    for (unsigned depth : depths)
        std::memcpy(&frame.buffer()[4 * i++], &depth, 4);
}

std::string written(ZelFrameBuffer& frame, void (ZelFrameBuffer::*writer)(std::ostream&)) {
    std::ostringstream stream;
    (frame.*writer)(stream);
    return stream.str();
}

ImageFile pngOf(const std::string& bytes) {
    // The reader takes a path, so the bytes go through a temporary folder, which lasts until the
    // image has been read.
    TempDir folder;
    writeFile(folder.file("image.png"), bytes);
    return readPng(folder.file("image.png"));
}

ImageFile pnmOf(const std::string& bytes) {
    TempDir folder;
    writeFile(folder.file("image.ppm"), bytes);
    return readPnm(folder.file("image.ppm"));
}

class FrameBufferGLTest : public GLTest {};

} // namespace

TEST_F(FrameBufferGLTest, ReadsTheViewportRectangleOfEachBuffer) {
    paintPicture(10, 20, 4, 2);
    glViewport(10, 20, 4, 2);
    ZelFrameBufferRGB colour;
    DepthBuffer depth;
    StencilBuffer stencil;
    EXPECT_EQ(colour.pixels(), 8u);
    EXPECT_EQ(colour.x(), 10);
    EXPECT_EQ(colour.y(), 20);
    ASSERT_EQ(colour.buffer().size(), 24u);
    ASSERT_EQ(depth.buffer().size(), 32u);
    ASSERT_EQ(stencil.buffer().size(), 8u);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            const std::size_t i = y * 4 + x; // bottom row first
            EXPECT_EQ(byteAt(colour.buffer(), 3 * i), redAt(x, y));
            EXPECT_EQ(byteAt(colour.buffer(), 3 * i + 1), greenAt(x, y));
            EXPECT_EQ(byteAt(colour.buffer(), 3 * i + 2), blueAt(x, y));
            EXPECT_EQ(byteAt(stencil.buffer(), i), stencilAt(x, y));
            // Within one step of the 24-bit depth buffer.
            EXPECT_NEAR(depthAt(depth.buffer(), i) / 4294967295.0, x / 3.0, 1.0 / 16777215);
        }
    // The two ends of the range have to be exact, without the tolerance used above.
    EXPECT_EQ(depthAt(depth.buffer(), 0), 0u);
    EXPECT_EQ(depthAt(depth.buffer(), 3), 0xFFFFFFFFu);
    std::string grey;
    depth.toGrey(grey);
    EXPECT_EQ(byteAt(grey, 0), 0u);
    EXPECT_EQ(byteAt(grey, 3), 255u);
}

TEST_F(FrameBufferGLTest, DepthToGreyAndPackedTga) {
    glViewport(0, 0, 5, 1);
    DepthBuffer depth;
    setDepths(depth, {0, 0x80000000u, 0xFFFFE4FFu, 0xFFFFE500u, 0xFFFFFFFFu});
    // Not the largest depth in the copy, which is 0xFFFFFFFF, but the value that depths are scaled
    // by. Depth 0xFFFFE500 gives grey 255 and one step less gives 254, since the fraction is cut
    // off.
    EXPECT_EQ(depth.maxDepth(), 0xFFFFE500u);

    // Starts longer than the five pixels, so toGrey has to replace both the old content and the
    // length.
    std::string grey(20, 'x');
    depth.toGrey(grey);
    EXPECT_EQ(grey, bytesOf({0, 127, 254, 255, 255}));
    EXPECT_EQ(written(depth, &ZelFrameBuffer::writePpm), "P5\n5 1\n255\n" + grey);

    // For depth 0x80000000, 255 times depth over maxDepth is 127.5002, so red is 127; the
    // remaining 0.5002 times 255 is 127.55, so green is 127; the remaining 0.55 times 255 is about
    // 140.8, so blue is 140. Depth 0xFFFFFFFF lies slightly above the scale and gives 255, 0 and
    // 26.
    const std::string tga = written(depth, &ZelFrameBuffer::writeTga);
    ASSERT_EQ(tga.size(), 18u + 15u);
    // Coarse value, then two fractional steps of 255; the file holds them blue first.
    EXPECT_EQ(tga.substr(18),
              bytesOf({0, 0, 0, 140, 127, 127, 254, 254, 254, 0, 0, 255, 26, 0, 255}));

    const ImageFile png = pngOf(written(depth, &ZelFrameBuffer::writePng));
    ASSERT_EQ(png.channels, 1);
    EXPECT_EQ(std::string(png.pixels.begin(), png.pixels.end()), grey);
}

TEST_F(FrameBufferGLTest, BufferFollowsTheViewport) {
    glViewport(0, 0, 4, 2);
    ZelFrameBufferRGB colour;
    StencilBuffer stencil;
    EXPECT_EQ(colour.buffer().size(), 24u);
    glViewport(5, 6, 10, 3);
    // A new viewport reaches the copy through read, which grows or shrinks the buffer to match: 10
    // by 3 pixels of 3 bytes make 90, later 2 by 1 make 6.
    colour.read();
    stencil.read();
    EXPECT_EQ(colour.buffer().size(), 90u);
    EXPECT_EQ(stencil.buffer().size(), 30u);
    EXPECT_EQ(colour.x(), 5);
    EXPECT_EQ(colour.width(), 10);
    glViewport(0, 0, 2, 1);
    colour.read();
    stencil.read();
    EXPECT_EQ(colour.buffer().size(), 6u);
    EXPECT_EQ(stencil.buffer().size(), 2u);
}

TEST_F(FrameBufferGLTest, WritersGiveUprightFiles) {
    paintPicture(0, 0, 4, 2);
    glViewport(0, 0, 4, 2);
    ZelFrameBufferRGB colour;
    StencilBuffer stencil;

    const ImageFile ppm = pnmOf(written(colour, &ZelFrameBuffer::writePpm));
    const ImageFile png = pngOf(written(colour, &ZelFrameBuffer::writePng));
    const ImageFile stencilPpm = pnmOf(written(stencil, &ZelFrameBuffer::writePpm));
    const ImageFile stencilPng = pngOf(written(stencil, &ZelFrameBuffer::writePng));
    ASSERT_EQ(ppm.channels, 3);
    ASSERT_EQ(png.channels, 3);
    ASSERT_EQ(stencilPpm.channels, 1);
    ASSERT_EQ(stencilPng.channels, 1);
    for (const ImageFile* image : {&ppm, &png, &stencilPpm, &stencilPng}) {
        ASSERT_EQ(image->width, 4);
        ASSERT_EQ(image->height, 2);
    }
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            const int top = 1 - y; // the files start with the top row
            for (const ImageFile* image : {&ppm, &png}) {
                EXPECT_EQ(image->at(x, top)[0], redAt(x, y));
                EXPECT_EQ(image->at(x, top)[1], greenAt(x, y));
                EXPECT_EQ(image->at(x, top)[2], blueAt(x, y));
            }
            EXPECT_EQ(stencilPpm.at(x, top)[0], stencilAt(x, y));
            EXPECT_EQ(stencilPng.at(x, top)[0], stencilAt(x, y));
        }

    // The TGA keeps the bottom row first, so its first triple is pixel (0, 0), in the order blue,
    // green, red.
    const std::string tga = written(colour, &ZelFrameBuffer::writeTga);
    ASSERT_EQ(tga.size(), 18u + 24u);
    EXPECT_EQ(tga.substr(18, 3), bytesOf({blueAt(0, 0), greenAt(0, 0), redAt(0, 0)}));
    const std::string stencilTga = written(stencil, &ZelFrameBuffer::writeTga);
    ASSERT_EQ(stencilTga.size(), 18u + 24u);
    // Triple 5 is pixel (1, 1), row 1 times 4 plus column 1; the stencil value is repeated in the
    // three colours.
    EXPECT_EQ(stencilTga.substr(18 + 3 * 5, 3),
              bytesOf({stencilAt(1, 1), stencilAt(1, 1), stencilAt(1, 1)}));
}

TEST_F(FrameBufferGLTest, DrawPutsTheCopyBackAndKeepsTheMatrices) {
    paintPicture(0, 0, 4, 2);
    glViewport(0, 0, 4, 2);
    ZelFrameBufferRGB colour;
    StencilBuffer stencil;
    // Wipes the originals, so what is found later was drawn. It has to come before
    // glStencilMask(0), which would stop the stencil clear as well.
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 7, 0, 9, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(3, 4, 5);
    // Leaves the projection matrix selected, so the GL_MODELVIEW found after drawing was selected
    // by draw itself.
    glMatrixMode(GL_PROJECTION);
    GLdouble projection[16], modelView[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);

    // The copy was read at (0, 0) but is drawn at the corner of this viewport.
    glViewport(100, 50, 4, 2);
    // A mask of 0 blocks stencil writes, so the values checked below appear only if draw sets the
    // mask itself.
    glStencilMask(0);
    colour.draw();
    stencil.draw();

    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    GLdouble projectionAfter[16], modelViewAfter[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projectionAfter);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelViewAfter);
    EXPECT_EQ(0, std::memcmp(projection, projectionAfter, sizeof projection));
    EXPECT_EQ(0, std::memcmp(modelView, modelViewAfter, sizeof modelView));

    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            const Rgb pixel = readPixel(100 + x, 50 + y);
            EXPECT_EQ(pixel.red, static_cast<int>(redAt(x, y)));
            EXPECT_EQ(pixel.green, static_cast<int>(greenAt(x, y)));
            EXPECT_EQ(pixel.blue, static_cast<int>(blueAt(x, y)));
            unsigned char value = 0;
            glReadPixels(100 + x, 50 + y, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &value);
            EXPECT_EQ(value, stencilAt(x, y));
        }
    EXPECT_EQ(readPixel(104, 50).red, 0); // nothing beyond the copy
}

TEST_F(FrameBufferGLTest, RowsOfOddLengthAndThePackAlignmentLeftBehind) {
    // Three pixels a row: 9 colour bytes and 3 stencil bytes, which any alignment above 1 pads.
    paintPicture(0, 0, 3, 2);
    glViewport(0, 0, 3, 2);
    // With alignment 8 GL would pad the first row of 9 colour bytes to 16 and need 25 bytes for
    // both rows, more than the 18 in the buffer. Each read therefore has to set the alignment for
    // its own type.
    glPixelStorei(GL_PACK_ALIGNMENT, 8);
    GLint alignment = 0;

    ZelFrameBufferRGB colour;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 1);
    DepthBuffer depth;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 4);
    // The depth copy left alignment 4, under which the second stencil row would start at byte 4
    // instead of 3.
    StencilBuffer stencil;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 1);

    ASSERT_EQ(colour.buffer().size(), 18u);
    ASSERT_EQ(stencil.buffer().size(), 6u);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            const std::size_t i = y * 3 + x;
            EXPECT_EQ(byteAt(colour.buffer(), 3 * i), redAt(x, y));
            EXPECT_EQ(byteAt(colour.buffer(), 3 * i + 2), blueAt(x, y));
            EXPECT_EQ(byteAt(stencil.buffer(), i), stencilAt(x, y));
        }

    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    colour.draw();
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 1);
    // This pixel is in the second row, which padding from an alignment of 8 would shift.
    EXPECT_EQ(readPixel(2, 1).red, static_cast<int>(redAt(2, 1)));
    depth.draw();
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 4);
}
