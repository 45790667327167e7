// SPDX-License-Identifier: MIT
// Ends the window's rendering in order, however the process ends: by exit() from a hook, or by
// the window manager's close request. GLUT's own teardown runs from its exit handler, after the
// process has begun destroying its static objects, and it destroys the window while the context
// is still current on it. A renderer that works on threads of its own (zink over Vulkan compiles
// and presents on them) can then compile with a compiler already half torn down, or present into
// a window that is gone. Where X is not the window system this does nothing.
#pragma once

// Arranges, for GLUT's current window, whose context must be current, and on GLUT's thread: when
// the window is closed, the renderer first finishes its work, frames presented included, and the
// context is released from the window; when exit() ends the process, the same is done and then
// GLUT's whole teardown, before any static object is destroyed or any exit handler runs.
void arrangeOrderlyEnding();
