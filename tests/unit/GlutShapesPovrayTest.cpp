// The POV-Ray text of a container of GLUT spheres, cylinders and cubes, handed
// to the real POV-Ray inside a scene with a camera and a light: it must parse,
// and every object must appear where the toolkit placed it.
#include "app/GlutShapes.h"
#include "foundation/ZelMatrix.h"
#include "scene/ZelShapes.h"
#include "tests/support/ImageFile.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace {

// An orthographic camera on the -z side looking at the origin: x right, y up,
// the picture spans x from -4 to 4 and y from -3 to 3, so scene points land on
// known pixels.
const char* sceneHeader =
    R"(camera { orthographic location <0, 0, -10> look_at <0, 0, 0>
         right x * 8 up y * 6 }
light_source { <0, 0, -20> color rgb 1 }
background { color rgb 0 }
)";

constexpr int width = 320;
constexpr int height = 240;

Rgb at(const ImageFile& image, double x, double y) {
    return image.rgb(static_cast<int>((x + 4.0) / 8.0 * width),
                     static_cast<int>((3.0 - y) / 6.0 * height));
}

// A lit surface of one primary colour: that channel clearly up, the others near
// zero.
bool isColor(const Rgb& c, int channel) {
    const int values[3] = {c.red, c.green, c.blue};
    for (int i = 0; i < 3; ++i)
        if (i == channel ? values[i] < 80 : values[i] > 30)
            return false;
    return true;
}

bool isBackground(const Rgb& c) {
    return c.red < 10 && c.green < 10 && c.blue < 10;
}

} // namespace

TEST(PovrayTextTest, AContainerOfSpheresCylindersAndCubesRendersWhereItWasPlaced) {
    ZelShapes scene;
    GlutSphere* sphere = new GlutSphere(true, 1.0, 16, 16);
    sphere->set(ZelVector(-2.5, 0.0, 0.0), 0.8);
    sphere->color() = ZelColor(1.0, 0.0, 0.0, 1.0);
    // Standing upright: the placement has to turn the cylinder's own z axis onto
    // y.
    GlutCylinder* cylinder = new GlutCylinder(true, 1.0, 1.0, 16, 1, 1);
    cylinder->set(ZelVector(0.0, -1.5, 0.0), ZelVector(0.0, 1.0, 0.0), 0.3);
    cylinder->color() = ZelColor(0.0, 1.0, 0.0, 1.0);
    GlutCube* cube = new GlutCube(true, 2.0);
    cube->set(ZelVector(1.5, -0.5, -1.0), ZelVector(3.0, 1.0, 1.0));
    cube->color() = ZelColor(0.0, 0.0, 1.0, 1.0);
    scene.push_back(ReferenceCountPtr<ZelShape>(sphere));
    scene.push_back(ReferenceCountPtr<ZelShape>(nullptr));
    scene.push_back(ReferenceCountPtr<ZelShape>(cylinder));
    scene.push_back(ReferenceCountPtr<ZelShape>(cube));
    // The whole union moves up by half a unit.
    scene.transformation() = matrixTranslate(ZelVector(0.0, 0.5, 0.0));

    std::ostringstream text;
    ASSERT_TRUE(scene.povray(text));
    TempDir dir;
    ASSERT_TRUE(writeFile(dir.file("scene.pov"), sceneHeader + text.str()));
    const std::string command = "cd '" + dir.path() +
                                "' && povray +Iscene.pov +Oscene.png +W320 +H240 +FN -D -V"
                                " > povray.log 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_EQ(status, 0) << readFile(dir.file("povray.log")) << "\n" << text.str();
    const ImageFile image = readPng(dir.file("scene.png"));
    ASSERT_EQ(image.width, width);
    ASSERT_EQ(image.height, height);

    // Sample points in scene units (y includes the union's lift of 0.5).
    EXPECT_TRUE(isColor(at(image, -2.5, 0.5), 0)) << text.str();
    EXPECT_TRUE(isColor(at(image, -2.5, 1.1), 0));
    EXPECT_TRUE(isBackground(at(image, -2.5, 1.45)));
    EXPECT_TRUE(isBackground(at(image, -3.45, 0.5)));

    EXPECT_TRUE(isColor(at(image, 0.0, -0.9), 1)) << text.str();
    EXPECT_TRUE(isColor(at(image, 0.0, 1.3), 1));
    EXPECT_TRUE(isBackground(at(image, 0.0, 1.65)));
    EXPECT_TRUE(isBackground(at(image, 0.0, -1.15)));
    EXPECT_TRUE(isBackground(at(image, 0.5, 0.5)));

    EXPECT_TRUE(isColor(at(image, 2.25, 0.5), 2)) << text.str();
    EXPECT_TRUE(isColor(at(image, 1.6, 1.4), 2));
    EXPECT_TRUE(isColor(at(image, 2.9, -0.4 + 0.5), 2));
    EXPECT_TRUE(isBackground(at(image, 3.1, 0.5)));
    EXPECT_TRUE(isBackground(at(image, 2.25, 1.6)));
    EXPECT_TRUE(isBackground(at(image, 2.25, -0.1)));
}
