// The shape base and the container without OpenGL: defaults, measuring, descriptions,
// settings, POV-Ray text and purging.
#include "scene/ZelShape.h"
#include "scene/ZelBlend.h"
#include "scene/ZelLine.h"
#include "scene/ZelShapes.h"
#include "tests/support/VectorExpectations.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// A shape with a box from min to max (none when not measurable), a POV-Ray line of its name,
// and a count of its deletions and purges.
class BoxShape : public ZelShape {
public:
    // A null deletions pointer turns counting off. The counter is not owned, so it has to outlive
    // the shape.
    BoxShape(const std::string& label, ZelVector min, ZelVector max, bool measurable = true,
             int* deletions = nullptr)
        : ZelShape(true), min_(min), max_(max), measurable_(measurable), deletions_(deletions) {
        name() = label;
    }
    // Runs when the last reference goes, so the counter tells a real deletion apart from a mere
    // removal from one container.
    ~BoxShape() override {
        if (deletions_ != nullptr) {
            ++*deletions_;
        }
    }
    void draw() override {}
    // The reset comes first so that a box filled by an earlier measurement carries nothing over. A
    // shape that is not measurable stops there and leaves the box undefined.
    void boundingBox(ZelBoundingBox& box) override {
        box.reset();
        if (measurable_) {
            box += std::vector<ZelVector>{min_, max_};
        }
    }
    // std::endl adds the single newline that the expected union text counts on after each box.
    bool povray(std::ostream& os) override {
        os << "box { " << name() << " }" << std::endl;
        return true;
    }
    // Changes nothing but the count, so a test can see whether a container passed the purge on to
    // a member it kept.
    void purge() override { ++purges; }

    int purges = 0;

private:
    ZelVector min_;
    ZelVector max_;
    bool measurable_;
    int* deletions_;
};

// Overrides draw alone, so the other operations tested through it are the base class's own.
class PlainShape : public ZelShape {
public:
    explicit PlainShape(bool solid) : ZelShape(solid) {}
    void draw() override {}
};

// Notes its name in a log when deleted.
class LoggedShape : public ZelShape {
public:
    // The log is borrowed and must outlive the shape, because the destructor still writes to it.
    LoggedShape(std::vector<std::string>* log, const std::string& label)
        : ZelShape(true), log_(log) {
        name() = label;
    }
    // The name belongs to the base part, which is destroyed after this body, so it can still be
    // read here.
    ~LoggedShape() override { log_->push_back(name()); }
    void draw() override {}

private:
    std::vector<std::string>* log_;
};

// Makes a fresh box from vector0 to vector1 on each call. The returned pointer holds its first
// reference, so the box lives as long as some container or variable keeps a copy.
ReferenceCountPtr<ZelShape> box(const std::string& name, int* deletions = nullptr) {
    return ReferenceCountPtr<ZelShape>(new BoxShape(name, vector0, vector1, true, deletions));
}

// Null entries appear as "null" instead of being skipped, so a test can check that they kept their
// place.
std::vector<std::string> names(ZelShapes& shapes) {
    std::vector<std::string> result;
    for (ReferenceCountPtr<ZelShape>& member : shapes) {
        result.push_back(member.get() != nullptr ? member->name() : "null");
    }
    return result;
}

} // namespace

TEST(ZelShape, NewShapeDefaults) {
    for (bool solid : {true, false}) {
        PlainShape shape(solid);
        EXPECT_EQ(shape.solid(), solid);
        EXPECT_TRUE(shape.visible());
        EXPECT_FALSE(shape.inheritColor());
        EXPECT_FALSE(shape.finished());
        EXPECT_EQ(shape.name(), "");
        EXPECT_EQ(shape.color().red(), 0.0);
        EXPECT_EQ(shape.color().green(), 0.0);
        EXPECT_EQ(shape.color().blue(), 0.0);
        EXPECT_EQ(shape.color().alpha(), 1.0);
        // The sixteen elements are compared exactly, since a new shape's matrix should be the
        // identity itself and not the rounded result of a calculation.
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(shape.transformation()[i], matrixIdentity[i]) << i;
        }
    }
}

TEST(ZelShape, BaseOperationsHaveNoShape) {
    PlainShape shape(true);
    EXPECT_EQ(shape.volume(), 0.0);
    EXPECT_FALSE(shape.inside(vector0));
    EXPECT_FALSE(shape.inside(ZelVector(0.5, -2, 1e9)));
    EXPECT_EQ(shape.description(), "");
    shape.name() = "Teapot";
    EXPECT_EQ(shape.description(), "Teapot");

    std::ostringstream os;
    EXPECT_FALSE(shape.povray(os));
    EXPECT_EQ(os.str(), "");

    ZelBoundingBox measured;
    // Filled beforehand, so that an undefined box afterwards shows a reset and not just an
    // untouched new box.
    measured += std::vector<ZelVector>{vector1};
    shape.boundingBox(measured);
    EXPECT_FALSE(measured.defined()) << "the box is reset";
    shape.purge();
}

TEST(ZelShape, IntersectsNeedsTwoMeasurableBoxes) {
    PlainShape plain(true);
    PlainShape other(true);
    EXPECT_FALSE(plain.intersects(plain)) << "not even with itself";
    EXPECT_FALSE(plain.intersects(other));

    BoxShape unit("unit", vector0, vector1);
    // Shares the plane x = 1 with the unit box, while the next box starts at x = 1.5 and leaves a
    // gap of 0.5.
    BoxShape touching("touching", ZelVector(1, 0, 0), ZelVector(2, 1, 1));
    BoxShape apart("apart", ZelVector(1.5, 0, 0), ZelVector(2, 1, 1));
    EXPECT_TRUE(unit.intersects(unit));
    EXPECT_TRUE(unit.intersects(touching)) << "touching boxes intersect";
    EXPECT_FALSE(unit.intersects(apart));
    // Tried both ways round, because the box that cannot be measured may belong to the caller or
    // to the argument.
    EXPECT_FALSE(unit.intersects(plain));
    EXPECT_FALSE(plain.intersects(unit));
}

TEST(ZelShape, SettingsGroupBindsTheShapesMembers) {
    PlainShape shape(true);
    shape.name() = "Cube";
    ReferenceCountPtr<ZelField> settings = shape.settings();
    // The caller holds the sole reference, so the shape keeps no group of its own.
    EXPECT_EQ(settings.count(), 1);
    EXPECT_EQ(settings->name(), "Cube");
    // Renaming now separates two things: the group's label, copied when it was made, and the name
    // field inside it, which reads the shape's current name.
    shape.name() = "Renamed";
    EXPECT_EQ(settings->name(), "Cube") << "the group keeps the name it was made with";

    // The cast is unchecked and relies on settings() returning a ZelFields group. The same holds
    // for the color and transformation members below.
    auto& members = static_cast<ZelFields&>(*settings).fields();
    const std::vector<std::string> expected = {"visible", "solid", "name", "color",
                                               "transformation"};
    // Stops the test on a wrong size, because the code below indexes the members directly.
    ASSERT_EQ(members.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(members[i]->name(), expected[i]);
    }

    EXPECT_TRUE(members[0]->set("false"));
    EXPECT_FALSE(shape.visible());
    members[1]->set("no");
    EXPECT_FALSE(shape.solid());
    EXPECT_EQ(members[2]->get(), "Renamed");
    // Color is a nested group, and its field 1 is green. Setting it writes straight through to the
    // shape.
    static_cast<ZelFields&>(*members[3]).fields()[1]->set("0.5");
    EXPECT_EQ(shape.color().green(), 0.5);
    static_cast<ZelFields&>(*members[4]).fields()[13]->set("-2");
    EXPECT_EQ(shape.transformation()[13], -2.0);

    // Reset goes back to the values held when settings() was called, not to those of a new shape:
    // the name returns to "Cube", which was assigned after construction.
    EXPECT_TRUE(settings->reset());
    EXPECT_TRUE(shape.visible());
    EXPECT_TRUE(shape.solid());
    EXPECT_EQ(shape.name(), "Cube");
    EXPECT_EQ(shape.color().green(), 0.0);
    EXPECT_EQ(shape.transformation()[13], 0.0);
}

TEST(ZelShape, TransformPointsAppliesTheTransformation) {
    PlainShape shape(true);
    std::vector<ZelVector> points = {{1, 2, 3}, {-4, 0.5, 0}};
    // Points are changed in place. The identity leaves them as they were, so the next
    // transformation starts from the same values.
    shape.transformPoints(points);
    expectVector(points[0], 1, 2, 3);
    expectVector(points[1], -4, 0.5, 0);

    std::vector<ZelVector> none;
    shape.transformPoints(none);
    EXPECT_TRUE(none.empty());

    // The left factor acts first: (1, 2, 3) is scaled to (2, 4, 6) and then moved to (3, 4, 6).
    // The other order would give x = 4.
    shape.transformation() = matrixScale(2.0) * matrixTranslate(ZelVector(1, 0, 0));
    shape.transformPoints(points);
    expectVector(points[0], 3, 4, 6);
    expectVector(points[1], -7, 1, 0);

    shape.transformation() = ZelMatrix();
    shape.transformation()[15] = 2.0; // w divides
    // Element 15 makes w equal 2 for this point, so (2, 4, 6) comes out as (1, 2, 3).
    std::vector<ZelVector> projective = {{2, 4, 6}};
    shape.transformPoints(projective);
    expectVector(projective[0], 1, 2, 3);
}

TEST(ZelShapes, BoxIsTheUnionOfMeasurableMembers) {
    ZelShapes shapes;
    ZelBoundingBox result;
    shapes.boundingBox(result);
    EXPECT_FALSE(result.defined());

    shapes.push_back(ReferenceCountPtr<ZelShape>(new PlainShape(true)));
    // Null entries are allowed in a container, and measuring has to step over them.
    shapes.push_back(ReferenceCountPtr<ZelShape>());
    shapes.boundingBox(result);
    EXPECT_FALSE(result.defined()) << "no measurable member";

    shapes.push_back(
        ReferenceCountPtr<ZelShape>(new BoxShape("a", ZelVector(-1, 0, 0), ZelVector(0, 1, 1))));
    shapes.push_back(
        ReferenceCountPtr<ZelShape>(new BoxShape("b", ZelVector(2, -3, 0.5), ZelVector(3, 0, 4))));
    // The container's own transformation is not applied to its box: the result stays near the
    // origin instead of moving by 100.
    shapes.transformation() = matrixTranslate(ZelVector(100, 100, 100));
    shapes.boundingBox(result);
    ASSERT_TRUE(result.defined());
    // Each component is taken separately: x = -1 and z = 0 come from a, y = -3 from b.
    expectVector(result.min(), -1, -3, 0);
    expectVector(result.max(), 3, 1, 4);

    // Nested containers measure through; intersects uses the union.
    ZelShapes outer;
    outer.push_back(ReferenceCountPtr<ZelShape>(new ZelShapes()));
    // Borrowed pointer: the entry in outer owns the inner container.
    ZelShapes* inner = static_cast<ZelShapes*>(outer[0].get());
    inner->push_back(
        ReferenceCountPtr<ZelShape>(new BoxShape("c", ZelVector(5, 5, 5), ZelVector(6, 6, 6))));
    // The result still holds the union measured before, so a minimum of 5 also shows that the
    // container resets the box.
    outer.boundingBox(result);
    ASSERT_TRUE(result.defined());
    expectVector(result.min(), 5, 5, 5);
    // Lies in neither member: a ends at x = 0 and b at y = 0. It meets just the box around both,
    // which shows that intersects compares the union and not the single members.
    BoxShape probe("probe", ZelVector(2.5, 0.5, 3), ZelVector(2.6, 0.6, 3.1));
    EXPECT_TRUE(shapes.intersects(probe));
    EXPECT_FALSE(outer.intersects(probe));
    EXPECT_EQ(shapes.volume(), 0.0);
    // The point lies within b's box and within the union, yet neither gives the container an
    // inside.
    EXPECT_FALSE(shapes.inside(ZelVector(2.5, 0, 1)));
}

TEST(ZelShapes, DescriptionsCountNullEntries) {
    ZelShapes shapes;
    EXPECT_EQ(shapes.description(), "Shape container with 0 elements.");
    shapes.push_back(box("a"));
    shapes.push_back(ReferenceCountPtr<ZelShape>());
    shapes.push_back(box("b"));
    EXPECT_EQ(shapes.description(), "Shape container with 3 elements.");
    // Unlike the base class, a container does not describe itself by its name.
    shapes.name() = "named";
    EXPECT_EQ(shapes.description(), "Shape container with 3 elements.");

    // The blend factors are just stored here, and the description is the one inherited from the
    // container.
    ZelBlend blend(GL_SRC_ALPHA, GL_ONE);
    EXPECT_EQ(blend.description(), "Shape container with 0 elements.");
    EXPECT_EQ(blend.source(), static_cast<GLenum>(GL_SRC_ALPHA));
    EXPECT_EQ(blend.destination(), static_cast<GLenum>(GL_ONE));
    EXPECT_TRUE(blend.solid());

    ZelLine line;
    EXPECT_EQ(line.description(), "Line.");
    EXPECT_TRUE(line.solid());
    EXPECT_EQ(line.width(), 1.0f);
    EXPECT_TRUE(line.points().empty());
}

TEST(ZelShapes, PovrayIsAUnionOfTheMembersInTheTransformation) {
    ZelShapes shapes;
    std::ostringstream identity;
    // The expected text takes the matrix part from the matrix's own output, so this test does not
    // depend on how a matrix is written.
    shapes.transformation().povray(identity);
    std::ostringstream empty;
    EXPECT_TRUE(shapes.povray(empty));
    // Even an empty container writes a complete union with its transformation.
    EXPECT_EQ(empty.str(), "union { \n" + identity.str() + "\n}\n");

    shapes.push_back(box("a"));
    shapes.push_back(ReferenceCountPtr<ZelShape>());
    shapes.push_back(ReferenceCountPtr<ZelShape>(new PlainShape(true))); // writes nothing
    shapes.push_back(ReferenceCountPtr<ZelShape>(new ZelShapes()));
    shapes.push_back(box("b"));
    shapes.transformation() = matrixTranslate(ZelVector(1, 2, 3));
    std::ostringstream moved;
    shapes.transformation().povray(moved);
    std::ostringstream os;
    // Still true although the plain member's povray returns false: a member that writes nothing
    // does not fail the container.
    EXPECT_TRUE(shapes.povray(os));
    // The nested union closes with its own identity matrix, while the outer matrix follows after
    // the last member.
    EXPECT_EQ(os.str(), "union { \nbox { a }\nunion { \n" + identity.str() + "\n}\nbox { b }\n" +
                            moved.str() + "\n}\n");
}

TEST(ZelShapes, PurgeDropsFinishedMembersInOrder) {
    int deletions = 0;
    ZelShapes shapes;
    for (const char* name : {"0", "1", "2", "3"}) {
        shapes.push_back(box(name, &deletions));
    }
    // Shifts the boxes to 0, null, 1, 2, 3, so the indexes 2 and 3 below are the boxes "1" and
    // "2". Being neighbours, they would expose a loop that skips the entry after a removed one.
    shapes.insert(shapes.begin() + 1, ReferenceCountPtr<ZelShape>());
    shapes[2]->finished() = true;
    shapes[3]->finished() = true;
    // Box "3" is not finished, so this borrowed pointer stays valid across the purge.
    BoxShape* last = static_cast<BoxShape*>(shapes[4].get());
    shapes.purge();
    EXPECT_EQ(names(shapes), (std::vector<std::string>{"0", "null", "3"}));
    EXPECT_EQ(deletions, 2);
    EXPECT_EQ(last->purges, 1) << "members that stay are purged themselves";

    // Everything finished, including the first and the last entry.
    for (ReferenceCountPtr<ZelShape>& member : shapes) {
        if (member.get() != nullptr) {
            member->finished() = true;
        }
    }
    shapes.purge();
    // A null entry cannot be finished, so it outlasts the purge.
    EXPECT_EQ(names(shapes), (std::vector<std::string>{"null"}));
    EXPECT_EQ(deletions, 4);
}

TEST(ZelShapes, PurgeReachesNestedContainersAndSparesSharedMembers) {
    int deletions = 0;
    // This variable, inner and other each hold a reference, three in all before the purge.
    ReferenceCountPtr<ZelShape> shared = box("shared", &deletions);
    ZelShapes outer;
    ZelShapes* inner = new ZelShapes();
    outer.push_back(box("keep", &deletions));
    outer.push_back(ReferenceCountPtr<ZelShape>(inner));
    inner->push_back(box("a", &deletions));
    inner->push_back(shared);
    inner->push_back(box("b", &deletions));
    ZelShapes other;
    other.push_back(shared);

    shared->finished() = true;
    (*inner)[2]->finished() = true;
    outer.purge();
    // The purge was called on outer alone and reached inner through it.
    EXPECT_EQ(names(*inner), (std::vector<std::string>{"a"}));
    EXPECT_EQ(outer.size(), 2u);
    EXPECT_EQ(deletions, 1) << "only b was deleted; the shared member lives on";
    // Inner gave up its reference, which leaves this variable and the other container.
    EXPECT_EQ(shared.count(), 2);
    EXPECT_EQ(other[0].get(), shared.get());

    // A finished container is dropped whole.
    inner->finished() = true;
    // Deletes the inner container and with it a, which was not finished itself but loses its last
    // reference. The inner pointer must not be used after this.
    outer.purge();
    EXPECT_EQ(names(outer), (std::vector<std::string>{"keep"}));
    EXPECT_EQ(deletions, 2);
}

TEST(ZelShapes, DestructionReleasesMembersInIndexOrder) {
    // Declared outside the block so that it outlives the shapes that write to it on deletion.
    std::vector<std::string> log;
    {
        ZelShapes shapes;
        for (const char* name : {"0", "1", "2", "3", "4"}) {
            shapes.push_back(ReferenceCountPtr<ZelShape>(new LoggedShape(&log, name)));
        }
    }
    // The C++ standard does not fix the order in which a std::vector destroys its elements, so
    // index order is a rule worth checking by itself.
    EXPECT_EQ(log, (std::vector<std::string>{"0", "1", "2", "3", "4"}));
}
