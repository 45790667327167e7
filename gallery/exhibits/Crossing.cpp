// SPDX-License-Identifier: MIT
#include "Crossing.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "CrossingValues.h"
#include "GlutHeaders.h"
#include "Inspection.h"
#include "PictureModel.h"
#include "SceneValues.h"

namespace {

constexpr double pi = 3.14159265358979323846;

// Where a point of the scene's own space lies along the eye's line of sight, in the current
// modelview matrix: eye space looks down -z, so the farther, the lower.
float eyeZ(const float* modelview, float x, float y, float z) {
    return modelview[2] * x + modelview[6] * y + modelview[10] * z + modelview[14];
}

void drawBlueSphere(SceneSteps& scene) {
    scene.ownStep("the blue sphere", [&] {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        drawBlueSphereAt(scene.blueCentre());
    });
}

// A unit sphere as GLUT lays out its solid sphere: stacks from the +z pole down, each a ring of
// slices; each vertex is stored once (its normal is its own position), and each triangle names
// its three corners.
struct Mesh {
    std::vector<float> points;            // x, y, z of each vertex
    std::vector<unsigned short> corners;  // three vertices a triangle
};

Mesh unitSphere(int slices, int stacks) {
    Mesh mesh;
    for (int stack = 0; stack <= stacks; ++stack)
        for (int slice = 0; slice <= slices; ++slice) {
            const double theta = 2 * pi * slice / slices, phi = pi * stack / stacks;
            mesh.points.push_back(static_cast<float>(std::cos(theta) * std::sin(phi)));
            mesh.points.push_back(static_cast<float>(-std::sin(theta) * std::sin(phi)));
            mesh.points.push_back(static_cast<float>(std::cos(phi)));
        }
    auto vertex = [&](int slice, int stack) {
        return static_cast<unsigned short>(stack * (slices + 1) + slice);
    };
    for (int stack = 0; stack < stacks; ++stack)
        for (int slice = 0; slice < slices; ++slice) {
            const auto a = vertex(slice, stack), b = vertex(slice, stack + 1),
                       c = vertex(slice + 1, stack + 1), d = vertex(slice + 1, stack);
            // The poles' rings are fans: one triangle a facet there.
            if (stack > 0) mesh.corners.insert(mesh.corners.end(), {a, b, d});
            if (stack < stacks - 1) mesh.corners.insert(mesh.corners.end(), {d, b, c});
        }
    return mesh;
}

const Mesh& redMesh() {
    static const Mesh mesh = unitSphere(sceneValues::sphereSlices, sceneValues::sphereStacks);
    return mesh;
}

const Mesh& blueMesh() {
    static const Mesh mesh = unitSphere(crossing::blueSlices, crossing::blueStacks);
    return mesh;
}

constexpr auto redRadius = static_cast<float>(sceneValues::redRadius);  // about the origin

// A sphere's mesh placed in the scene: its vertices moved to the centre and scaled by the radius.
std::vector<float> placed(const Mesh& mesh, const std::array<float, 3>& centre, float radius) {
    std::vector<float> points(mesh.points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = centre[i % 3] + radius * mesh.points[i];
    return points;
}

// One triangle of one sphere, with its centre's depth for the sort.
struct SortedTriangle {
    bool blue;
    unsigned short first;  // its first corner's place in its mesh's corners
    float depth;
};

// Both spheres' triangles, far to near through the view; red and blue are their placed points.
std::vector<SortedTriangle> farToNear(const float* modelview, const std::vector<float>& red,
                                      const std::vector<float>& blue) {
    std::vector<SortedTriangle> sorted;
    sorted.reserve((redMesh().corners.size() + blueMesh().corners.size()) / 3);
    auto add = [&](const Mesh& mesh, const std::vector<float>& points, bool isBlue) {
        for (std::size_t t = 0; t < mesh.corners.size(); t += 3) {
            float mid[3] = {0, 0, 0};
            for (std::size_t k = 0; k < 3; ++k)
                for (std::size_t i = 0; i < 3; ++i)
                    mid[i] += points[3 * mesh.corners[t + k] + i] / 3;
            sorted.push_back(
                {isBlue, static_cast<unsigned short>(t), eyeZ(modelview, mid[0], mid[1], mid[2])});
        }
    };
    add(redMesh(), red, false);
    add(blueMesh(), blue, true);
    std::sort(sorted.begin(), sorted.end(),
              [](const SortedTriangle& a, const SortedTriangle& b) { return a.depth < b.depth; });
    return sorted;
}

// Both spheres placed in the scene, the blue one at its centre given, and their triangles in
// order far to near through the view: what drawing them sorted and the benchmark both take.
struct SortedSpheres {
    const std::vector<float>& red;
    std::vector<float> blue;
    std::vector<SortedTriangle> order;
};

SortedSpheres placeAndSort(const float* modelview, const std::array<float, 3>& blueCentre) {
    static const std::vector<float> red = placed(redMesh(), {0, 0, 0}, redRadius);
    std::vector<float> blue =
        placed(blueMesh(), blueCentre, static_cast<float>(crossing::blueRadius));
    std::vector<SortedTriangle> order = farToNear(modelview, red, blue);
    return {red, std::move(blue), std::move(order)};
}

// Draws the triangles in their order, each run of one sphere's triangles with one call (its
// colour set before it, as the material follows the colour), from vertex arrays, so that each
// vertex is lit once per run rather than once per triangle.
void drawSorted(SceneSteps& scene) {
    GLfloat modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    const SortedSpheres spheres = placeAndSort(modelview, scene.blueCentre());
    const std::vector<SortedTriangle>& sorted = spheres.order;

    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    std::vector<unsigned short> run;
    for (std::size_t first = 0; first < sorted.size();) {
        const bool isBlue = sorted[first].blue;
        const Mesh& mesh = isBlue ? blueMesh() : redMesh();
        run.clear();
        std::size_t i = first;
        for (; i < sorted.size() && sorted[i].blue == isBlue; ++i)
            run.insert(run.end(), mesh.corners.begin() + sorted[i].first,
                       mesh.corners.begin() + sorted[i].first + 3);
        glColor4fv(isBlue ? crossing::blue : scene.redColour());
        glVertexPointer(3, GL_FLOAT, 0, (isBlue ? spheres.blue : spheres.red).data());
        glNormalPointer(GL_FLOAT, 0, mesh.points.data());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.size()), GL_UNSIGNED_SHORT,
                       run.data());
        first = i;
    }
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace

DrawingPlan crossingPlan(TranslucentOrder order) {
    DrawingPlan plan;
    plan.blueSphere = true;
    plan.translucentOrder = order;
    return plan;
}

void drawBlueSphereAt(const std::array<float, 3>& centre) {
    glColor4fv(crossing::blue);
    glPushMatrix();
    glTranslatef(centre[0], centre[1], centre[2]);
    glutSolidSphere(crossing::blueRadius, crossing::blueSlices, crossing::blueStacks);
    glPopMatrix();
}

void drawByTheModel(SceneSteps& scene, const DrawingPlan& plan) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = viewport[2], height = viewport[3];
    if (width <= 0 || height <= 0) return;
    std::vector<unsigned char> colour = readFrame(width, height);
    const bool depthRead = scene.depthCanBeRead();

    SceneModel model{width, height};
    model.plan = plan;
    model.redAlpha = scene.redColour()[3];
    const std::array<float, 3> centre = scene.blueCentre();
    model.blueCentre = {centre[0], centre[1], centre[2]};
    model.modelview = currentModelview();
    // Where the depth buffer cannot be read back (WebGL), the opaque pass's depth is the model's:
    // the true yellow sphere's, a pixel off the drawn one's outline at most.
    SceneModel opaque = model;
    opaque.offset = scene.yellowOffset();
    opaque.steps = drawingStep::opaqueSphere;
    opaque.before.clear();
    const std::vector<float> depth =
        depthRead ? readDepth(0, 0, width, height) : depthPicture(opaque);
    const FramePixels frame(model);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            unsigned char* p = &colour[4 * i];
            const Rgb over = frame.translucentOver(x, y, colourOfBytes(p), depth[i]);
            p[0] = static_cast<unsigned char>(levelOf(over.r));
            p[1] = static_cast<unsigned char>(levelOf(over.g));
            p[2] = static_cast<unsigned char>(levelOf(over.b));
        }
    scene.drawOverFrame(width, height, colour.data());
}

void FixedOrder::drawTranslucentSphere(SceneSteps& scene) const {
    scene.drawTranslucentSphere();
    drawBlueSphere(scene);
}

DrawingPlan FixedOrder::drawingPlan() const { return crossingPlan(TranslucentOrder::redThenBlue); }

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
    return crossingPlan(TranslucentOrder::farCentreFirst);
}

void SortedByTriangle::drawTranslucentSphere(SceneSteps& scene) const {
    scene.ownStep("both spheres' triangles, sorted far to near", [&] { drawSorted(scene); });
}

DrawingPlan SortedByTriangle::drawingPlan() const {
    return crossingPlan(TranslucentOrder::farToNear);
}

void ExactBlend::drawTranslucentSphere(SceneSteps& scene) const {
    scene.ownStep("every layer of both spheres, blended exactly in depth order",
                  [&] { drawByTheModel(scene, drawingPlan()); });
}

DrawingPlan ExactBlend::drawingPlan() const { return crossingPlan(TranslucentOrder::farToNear); }

std::size_t sortTriangles(const float* modelview, const std::array<float, 3>& blueCentre) {
    return placeAndSort(modelview, blueCentre).order.size();
}
