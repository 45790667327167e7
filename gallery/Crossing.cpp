// SPDX-License-Identifier: MIT
#include "Crossing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "CrossingValues.h"
#include "GlutHeaders.h"
#include "Overlay.h"
#include "PictureModel.h"

namespace {

constexpr double pi = 3.14159265358979323846;

DrawingPlan withBlue(TranslucentOrder order) {
    DrawingPlan plan;
    plan.blueSphere = true;
    plan.translucentOrder = order;
    return plan;
}

// Where a point of the scene's own space lies along the eye's line of sight, in the current
// modelview matrix: eye space looks down -z, so the farther, the lower.
float eyeZ(const float* modelview, float x, float y, float z) {
    return modelview[2] * x + modelview[6] * y + modelview[10] * z + modelview[14];
}

void drawBlueSphere(SceneSteps& scene) {
    scene.ownStep("the blue sphere", [&] {
        const std::array<float, 3> centre = scene.blueCentre();
        glColor4fv(crossing::blue);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glPushMatrix();
        glTranslatef(centre[0], centre[1], centre[2]);
        glutSolidSphere(crossing::blueRadius, crossing::blueSlices, crossing::blueStacks);
        glPopMatrix();
    });
}

// A unit sphere's triangles, as GLUT lays out its solid sphere: stacks from the +z pole down,
// each a ring of slices; a vertex's normal is its own position.
struct Triangle {
    std::array<std::array<float, 3>, 3> corner;
};

std::vector<Triangle> unitSphere(int slices, int stacks) {
    auto point = [&](int slice, int stack) {
        const double theta = 2 * pi * slice / slices, phi = pi * stack / stacks;
        return std::array<float, 3>{static_cast<float>(std::cos(theta) * std::sin(phi)),
                                    static_cast<float>(-std::sin(theta) * std::sin(phi)),
                                    static_cast<float>(std::cos(phi))};
    };
    std::vector<Triangle> triangles;
    for (int stack = 0; stack < stacks; ++stack)
        for (int slice = 0; slice < slices; ++slice) {
            const auto a = point(slice, stack), b = point(slice, stack + 1),
                       c = point(slice + 1, stack + 1), d = point(slice + 1, stack);
            // The poles' rings are fans: one triangle a facet there.
            if (stack > 0) triangles.push_back({{a, b, d}});
            if (stack < stacks - 1) triangles.push_back({{d, b, c}});
        }
    return triangles;
}

const std::vector<Triangle>& redMesh() {
    static const std::vector<Triangle> mesh = unitSphere(32, 32);
    return mesh;
}

const std::vector<Triangle>& blueMesh() {
    static const std::vector<Triangle> mesh =
        unitSphere(crossing::blueSlices, crossing::blueStacks);
    return mesh;
}

// One triangle of one sphere, placed, with its centre's depth for the sort.
struct Placed {
    const Triangle* triangle;
    bool blue;
    float depth;
};

constexpr float redRadius = 0.8f;  // the program's red sphere, about the origin

// Both spheres' triangles, far to near through the view.
std::vector<Placed> farToNear(const float* modelview, const std::array<float, 3>& centre) {
    std::vector<Placed> placed;
    placed.reserve(redMesh().size() + blueMesh().size());
    auto add = [&](const std::vector<Triangle>& mesh, bool blue) {
        const float r = blue ? static_cast<float>(crossing::blueRadius) : redRadius;
        const std::array<float, 3> at = blue ? centre : std::array<float, 3>{0, 0, 0};
        for (const Triangle& t : mesh) {
            float mid[3];
            for (int i = 0; i < 3; ++i)
                mid[i] = at[i] + r * (t.corner[0][i] + t.corner[1][i] + t.corner[2][i]) / 3;
            placed.push_back({&t, blue, eyeZ(modelview, mid[0], mid[1], mid[2])});
        }
    };
    add(redMesh(), false);
    add(blueMesh(), true);
    std::sort(placed.begin(), placed.end(),
              [](const Placed& a, const Placed& b) { return a.depth < b.depth; });
    return placed;
}

void drawSorted(SceneSteps& scene) {
    const std::array<float, 3> centre = scene.blueCentre();
    GLfloat modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    const std::vector<Placed> placed = farToNear(modelview, centre);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Each run of one sphere's triangles is one batch, its colour set before it (the material
    // follows the colour, which not every OpenGL takes between glBegin and glEnd), and no batch
    // holds more than a few hundred triangles (the web's emulation of immediate mode has room
    // for no more).
    constexpr std::size_t batch = 256;
    for (std::size_t first = 0; first < placed.size();) {
        const bool blue = placed[first].blue;
        glColor4fv(blue ? crossing::blue : scene.redColour());
        const float r = blue ? static_cast<float>(crossing::blueRadius) : redRadius;
        const std::array<float, 3> at = blue ? centre : std::array<float, 3>{0, 0, 0};
        glBegin(GL_TRIANGLES);
        std::size_t i = first;
        for (; i < placed.size() && placed[i].blue == blue && i - first < batch; ++i)
            for (const auto& v : placed[i].triangle->corner) {
                glNormal3f(v[0], v[1], v[2]);
                glVertex3f(at[0] + r * v[0], at[1] + r * v[1], at[2] + r * v[2]);
            }
        glEnd();
        first = i;
    }
}

// Reads the opaque pass back, colour and depth, and draws in its place what the model blends
// over it, pixel by pixel.
void drawExact(SceneSteps& scene) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = viewport[2], height = viewport[3];
    if (width <= 0 || height <= 0) return;
    const std::size_t pixels = static_cast<std::size_t>(width) * height;
    std::vector<unsigned char> colour(4 * pixels);
    std::vector<float> depth(pixels);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, colour.data());
    while (glGetError() != GL_NO_ERROR) {
    }
    glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    const bool depthRead = glGetError() == GL_NO_ERROR;

    SceneModel model{width, height};
    model.plan = withBlue(TranslucentOrder::farToNear);
    model.redAlpha = scene.redColour()[3];
    const std::array<float, 3> centre = scene.blueCentre();
    model.blueCentre = {centre[0], centre[1], centre[2]};
    GLfloat modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    std::copy(modelview, modelview + 16, model.modelview.begin());
    // Where the depth buffer cannot be read back (WebGL), the opaque pass's depth is the model's:
    // the true yellow sphere's, a pixel off the drawn one's outline at most.
    SceneModel opaque = model;
    opaque.offset = scene.yellowOffset();
    opaque.steps = 2;
    opaque.before.clear();
    if (!depthRead)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                depth[static_cast<std::size_t>(y) * width + x] =
                    static_cast<float>(opaque.quickly(x, y).depth);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            unsigned char* p = &colour[4 * i];
            const Rgb under{p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
            const Rgb over = model.translucentOver(x, y, under, depth[i]);
            for (int c = 0; c < 3; ++c) {
                const double v = c == 0 ? over.r : c == 1 ? over.g : over.b;
                p[c] = static_cast<unsigned char>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
            }
        }
    const Overlay overlay(width, height);
    glRasterPos2i(0, 0);
    glDrawPixels(width, height, GL_RGBA, GL_UNSIGNED_BYTE, colour.data());
}

}  // namespace

void FixedOrder::drawTranslucentSphere(SceneSteps& scene) const {
    scene.drawTranslucentSphere();
    drawBlueSphere(scene);
}

DrawingPlan FixedOrder::drawingPlan() const { return withBlue(TranslucentOrder::redThenBlue); }

void SortedByObject::drawTranslucentSphere(SceneSteps& scene) const {
    GLfloat modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    const std::array<float, 3> c = scene.blueCentre();
    if (eyeZ(modelview, c[0], c[1], c[2]) < eyeZ(modelview, 0, 0, 0)) {
        drawBlueSphere(scene);
        scene.drawTranslucentSphere();
    } else {
        scene.drawTranslucentSphere();
        drawBlueSphere(scene);
    }
}

DrawingPlan SortedByObject::drawingPlan() const {
    return withBlue(TranslucentOrder::farCentreFirst);
}

void SortedByTriangle::drawTranslucentSphere(SceneSteps& scene) const {
    scene.ownStep("both spheres' triangles, sorted far to near", [&] { drawSorted(scene); });
}

DrawingPlan SortedByTriangle::drawingPlan() const { return withBlue(TranslucentOrder::farToNear); }

void ExactBlend::drawTranslucentSphere(SceneSteps& scene) const {
    scene.ownStep("every layer of both spheres, blended exactly in depth order",
                  [&] { drawExact(scene); });
}

DrawingPlan ExactBlend::drawingPlan() const { return withBlue(TranslucentOrder::farToNear); }

std::size_t sortTriangles(const float* modelview, const std::array<float, 3>& blueCentre) {
    return farToNear(modelview, blueCentre).size();
}
