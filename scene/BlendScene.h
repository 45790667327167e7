// SPDX-License-Identifier: MIT
// The blended-spheres scene: a lit, opaque yellow sphere seen through a larger red sphere that is
// 40 % opaque, on white. It sets up and draws with OpenGL; window and events are the shell's.
#pragma once

#include "GlutApp.h"

class BlendScene : public GlutApp {
public:
    BlendScene();
    ~BlendScene() override = default;

    // Sets all fixed OpenGL state: light, colour tracking, depth test, shading, camera, clear
    // colour.
    void init() override;
    // Clears, draws the opaque sphere, then the translucent one blended over it, and swaps.
    void display() override;
    // Fits the viewport and the perspective to a window of width x height pixels.
    void reshape(int width, int height) override;
    // Slides the yellow sphere one step, turns the view a little if turning is on, and draws.
    void idle() override;
    // Escape ends the program; space switches the turning off or on; every key draws a frame.
    void keyboard(unsigned char key) override;

protected:
    // The steps of a frame, which display() takes in this order: beginOpaquePass(), clearFrame(),
    // drawOpaqueSphere(), beginTranslucentPass(), drawTranslucentSphere(), presentFrame(). The
    // steps are virtual so that the gallery of mistakes can change one, and so that it can draw
    // its caption over a finished frame before it is presented.
    // Depth writes on and blending off.
    virtual void beginOpaquePass();
    // Clears colour and depth (the clear obeys the depth write mask set just before).
    virtual void clearFrame();
    // The yellow sphere, at offset along the scene's x axis.
    virtual void drawOpaqueSphere();
    // Blending on and depth writes off; the depth test stays on.
    virtual void beginTranslucentPass();
    // The red sphere, blended over what is there, in translucentColour().
    virtual void drawTranslucentSphere();
    // The red sphere's colour, RGBA from 0 to 1; its alpha is how opaque it is (0.4).
    virtual const float* translucentColour() const;
    // Presents the finished frame (swapBuffers()).
    virtual void presentFrame();

    // The scene's state, open to derived classes.
    int width;      // window width in pixels, from the latest reshape
    int height;     // window height in pixels, from the latest reshape
    bool rotating;  // whether each idle tick turns the view
    float offset;   // x position of the yellow sphere, in model units
    float step;     // signed change of offset per idle tick

private:
    void turnView();
};
