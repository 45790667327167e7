// SPDX-License-Identifier: MIT
// Depth peeling on the page, in WebGL itself beside Emscripten's emulation of fixed-function
// OpenGL, which cannot peel (it has no texture coordinate generation and no shadow comparison).
// Each peel is drawn into a texture of its own by a small shader that lights the spheres as the
// emulation's shaders do and discards what lies no farther than the last peel's depth, read from
// a depth texture (WEBGL_depth_texture). The composite then blends the layers far to near over the
// canvas. Every piece of WebGL state touched is given back as it was found, so the emulation,
// which keeps some of that state in its own records, goes on as if nothing had happened.
// WebPeel.cpp is the C++ side; nothing here decides what is drawn. (No loop here destructures
// in its head: Emscripten's minifier mangles that.)
mergeInto(LibraryManager.library, {
  $webPeeling: {
    peelProgram: null, compositeProgram: null, sphereBuffer: null, cornerBuffer: null,
    framebuffer: null, layers: [], depths: [], width: 0, height: 0, verticesUploaded: null,
    attributes: [0],  // the attribute locations the programs use

    vertexShader: `
      attribute vec3 a_unit;
      uniform mat4 u_modelView, u_projection;
      uniform mat3 u_normalMatrix;
      uniform vec3 u_centre;
      uniform float u_radius;
      uniform vec4 u_colour, u_modelAmbient, u_lightAmbient, u_lightDiffuse, u_lightPosition;
      uniform bool u_lit;
      varying vec4 v_colour;
      void main() {
        gl_Position = u_projection * (u_modelView * vec4(u_centre + u_radius * a_unit, 1.0));
        v_colour = u_colour;
        if (u_lit) {
          // As the emulation lights a vertex, with colour material: the colour is both the
          // ambient and the diffuse material, the diffuse alpha the lit alpha.
          vec3 normal = normalize(u_normalMatrix * a_unit);
          vec3 toLight = normalize(u_lightPosition).xyz;
          v_colour.rgb = u_modelAmbient.rgb * u_colour.rgb + u_lightAmbient.rgb * u_colour.rgb +
                         max(dot(normal, toLight), 0.0) * u_lightDiffuse.rgb * u_colour.rgb;
          v_colour = clamp(v_colour, 0.0, 1.0);
        }
      }`,
    // The second depth test: from the second peel on, a fragment no farther than the last peel's
    // surface, by the bias, is discarded; the depth buffer keeps the nearest of the rest.
    peelFragmentShader: `
      precision highp float;
      uniform sampler2D u_lastPeel;
      uniform bool u_first;
      uniform vec2 u_size;
      uniform float u_bias;
      varying vec4 v_colour;
      void main() {
        float last = texture2D(u_lastPeel, gl_FragCoord.xy / u_size).r;
        // As the fixed-function peel's alpha test, a surface that adds nothing is passed over.
        if (!u_first && (v_colour.a <= 0.0 || gl_FragCoord.z - u_bias < last)) discard;
        gl_FragColor = v_colour;
      }`,
    compositeVertexShader: `
      attribute vec2 a_corner;
      void main() { gl_Position = vec4(a_corner, 0.0, 1.0); }`,
    // A layer as kept (its colour and its alpha), weighted by its alpha: blended with
    // ONE, ONE_MINUS_SRC_ALPHA it goes over what lies under it.
    compositeFragmentShader: `
      precision highp float;
      uniform sampler2D u_layer;
      uniform vec2 u_origin, u_size;
      void main() {
        vec4 layer = texture2D(u_layer, (gl_FragCoord.xy - u_origin) / u_size);
        gl_FragColor = vec4(layer.rgb * layer.a, layer.a);
      }`,

    program: (vertexSource, fragmentSource, attribute) => {
      const gl = GLctx;
      const program = gl.createProgram();
      for (const stage of [[gl.VERTEX_SHADER, vertexSource],
                           [gl.FRAGMENT_SHADER, fragmentSource]]) {
        const shader = gl.createShader(stage[0]);
        gl.shaderSource(shader, stage[1]);
        gl.compileShader(shader);
        if (!gl.getShaderParameter(shader, gl.COMPILE_STATUS))
          throw new Error('a peeling shader did not compile: ' + gl.getShaderInfoLog(shader));
        gl.attachShader(program, shader);
      }
      gl.bindAttribLocation(program, 0, attribute);
      gl.linkProgram(program);
      if (!gl.getProgramParameter(program, gl.LINK_STATUS))
        throw new Error('a peeling program did not link: ' + gl.getProgramInfoLog(program));
      return program;
    },

    // The WebGL state that peeling changes, as it is now.
    saved: () => {
      const gl = GLctx;
      const state = {
        program: gl.getParameter(gl.CURRENT_PROGRAM),
        arrayBuffer: gl.getParameter(gl.ARRAY_BUFFER_BINDING),
        framebuffer: gl.getParameter(gl.FRAMEBUFFER_BINDING),
        viewport: gl.getParameter(gl.VIEWPORT),
        activeTexture: gl.getParameter(gl.ACTIVE_TEXTURE),
        texture: null,
        enabled: {},
        depthFunc: gl.getParameter(gl.DEPTH_FUNC),
        depthMask: gl.getParameter(gl.DEPTH_WRITEMASK),
        colourMask: gl.getParameter(gl.COLOR_WRITEMASK),
        clearColour: gl.getParameter(gl.COLOR_CLEAR_VALUE),
        clearDepth: gl.getParameter(gl.DEPTH_CLEAR_VALUE),
        blend: [gl.BLEND_SRC_RGB, gl.BLEND_DST_RGB, gl.BLEND_SRC_ALPHA, gl.BLEND_DST_ALPHA]
                   .map(name => gl.getParameter(name)),
        attributes: webPeeling.attributes.map(index => ({
          index,
          enabled: gl.getVertexAttrib(index, gl.VERTEX_ATTRIB_ARRAY_ENABLED),
          buffer: gl.getVertexAttrib(index, gl.VERTEX_ATTRIB_ARRAY_BUFFER_BINDING),
          size: gl.getVertexAttrib(index, gl.VERTEX_ATTRIB_ARRAY_SIZE),
          type: gl.getVertexAttrib(index, gl.VERTEX_ATTRIB_ARRAY_TYPE),
          normalized: gl.getVertexAttrib(index, gl.VERTEX_ATTRIB_ARRAY_NORMALIZED),
          stride: gl.getVertexAttrib(index, gl.VERTEX_ATTRIB_ARRAY_STRIDE),
          offset: gl.getVertexAttribOffset(index, gl.VERTEX_ATTRIB_ARRAY_POINTER),
        })),
      };
      gl.activeTexture(gl.TEXTURE0);
      state.texture = gl.getParameter(gl.TEXTURE_BINDING_2D);
      for (const capability of [gl.BLEND, gl.DEPTH_TEST, gl.CULL_FACE, gl.SCISSOR_TEST,
                                gl.STENCIL_TEST])
        state.enabled[capability] = gl.isEnabled(capability);
      return state;
    },

    restore: state => {
      const gl = GLctx;
      for (const a of state.attributes) {
        gl.bindBuffer(gl.ARRAY_BUFFER, a.buffer);
        if (a.buffer) gl.vertexAttribPointer(a.index, a.size, a.type, a.normalized, a.stride,
                                             a.offset);
        if (a.enabled) gl.enableVertexAttribArray(a.index);
        else gl.disableVertexAttribArray(a.index);
      }
      gl.bindBuffer(gl.ARRAY_BUFFER, state.arrayBuffer);
      gl.useProgram(state.program);
      gl.bindFramebuffer(gl.FRAMEBUFFER, state.framebuffer);
      gl.viewport(...state.viewport);
      gl.bindTexture(gl.TEXTURE_2D, state.texture);
      gl.activeTexture(state.activeTexture);
      for (const capability of Object.keys(state.enabled))
        if (state.enabled[capability]) gl.enable(Number(capability));
        else gl.disable(Number(capability));
      gl.depthFunc(state.depthFunc);
      gl.depthMask(state.depthMask);
      gl.colorMask(...state.colourMask);
      gl.clearColor(...state.clearColour);
      gl.clearDepth(state.clearDepth);
      gl.blendFuncSeparate(...state.blend);
    },

    // A texture of the frame's size, nearest texels, no wrapping: colour or depth.
    texture: depth => {
      const gl = GLctx, texture = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, texture);
      const format = depth ? gl.DEPTH_COMPONENT : gl.RGBA;
      gl.texImage2D(gl.TEXTURE_2D, 0, format, webPeeling.width, webPeeling.height, 0, format,
                    depth ? gl.UNSIGNED_INT : gl.UNSIGNED_BYTE, null);
      for (const parameter of [[gl.TEXTURE_MIN_FILTER, gl.NEAREST],
                               [gl.TEXTURE_MAG_FILTER, gl.NEAREST],
                               [gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE],
                               [gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE]])
        gl.texParameteri(gl.TEXTURE_2D, parameter[0], parameter[1]);
      return texture;
    },

    // The programs and buffers, made once; the textures, made again when the frame's size changes
    // and as more layers are asked for.
    prepare: (width, height, layers) => {
      const gl = GLctx, p = webPeeling;
      if (!p.peelProgram) {
        p.peelProgram = p.program(p.vertexShader, p.peelFragmentShader, 'a_unit');
        p.compositeProgram = p.program(p.compositeVertexShader, p.compositeFragmentShader,
                                       'a_corner');
        p.sphereBuffer = gl.createBuffer();
        p.cornerBuffer = gl.createBuffer();
        gl.bindBuffer(gl.ARRAY_BUFFER, p.cornerBuffer);
        gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]),
                      gl.STATIC_DRAW);
        p.framebuffer = gl.createFramebuffer();
      }
      if (p.width !== width || p.height !== height) {
        for (const texture of p.layers.concat(p.depths)) gl.deleteTexture(texture);
        p.layers = [];
        p.width = width;
        p.height = height;
        p.depths = [p.texture(true), p.texture(true)];
      }
      while (p.layers.length < layers) p.layers.push(p.texture(false));
    },

    // Sets each uniform [name, kind, value] of program, which is in use: kind m4 or m3 a matrix,
    // else the suffix of WebGL's uniform call, whose arguments value holds.
    uniforms: (program, values) => {
      const gl = GLctx;
      for (const uniform of values) {
        const at = gl.getUniformLocation(program, uniform[0]);
        if (uniform[1] === 'm4') gl.uniformMatrix4fv(at, false, uniform[2]);
        else if (uniform[1] === 'm3') gl.uniformMatrix3fv(at, false, uniform[2]);
        else gl['uniform' + uniform[1]](at, ...uniform[2]);
      }
    },

    // Draws the spheres in record (centre, radius, colour: 8 floats each) as strips of strip
    // vertices from the sphere buffer; lit: lit as the emulation lights.
    drawSpheres: (spheres, strip, vertexCount, lit) => {
      const gl = GLctx, p = webPeeling, program = p.peelProgram;
      const modelView = GLImmediate.matrix[0];
      const normalMatrix = GLImmediate.matrixLib.mat4.create(modelView);
      GLImmediate.matrixLib.mat4.inverse(normalMatrix);
      GLImmediate.matrixLib.mat4.transpose(normalMatrix);
      p.uniforms(program, [
        ['u_modelView', 'm4', modelView],
        ['u_projection', 'm4', GLImmediate.matrix[1]],
        ['u_normalMatrix', 'm3', GLImmediate.matrixLib.mat4.toMat3(normalMatrix)],
        ['u_modelAmbient', '4fv', [GLEmulation.lightModelAmbient]],
        ['u_lightAmbient', '4fv', [GLEmulation.lightAmbient[0]]],
        ['u_lightDiffuse', '4fv', [GLEmulation.lightDiffuse[0]]],
        ['u_lightPosition', '4fv', [GLEmulation.lightPosition[0]]],
        ['u_lit', '1i', [lit ? 1 : 0]],
      ]);
      gl.bindBuffer(gl.ARRAY_BUFFER, p.sphereBuffer);
      gl.enableVertexAttribArray(0);
      gl.vertexAttribPointer(0, 3, gl.FLOAT, false, 0, 0);
      for (const sphere of spheres) {
        p.uniforms(program, [
          ['u_centre', '3fv', [sphere.subarray(0, 3)]],
          ['u_radius', '1f', [sphere[3]]],
          ['u_colour', '4fv', [sphere.subarray(4, 8)]],
        ]);
        for (let first = 0; first < vertexCount; first += strip)
          gl.drawArrays(gl.TRIANGLE_STRIP, first, strip);
      }
    },

    // Blends layer peel over what the canvas holds, within viewport.
    compositeLayer: (peel, viewport) => {
      const gl = GLctx, p = webPeeling;
      gl.useProgram(p.compositeProgram);
      gl.activeTexture(gl.TEXTURE0);
      gl.bindTexture(gl.TEXTURE_2D, p.layers[peel - 1]);
      p.uniforms(p.compositeProgram, [
        ['u_layer', '1i', [0]],
        ['u_origin', '2f', [viewport[0], viewport[1]]],
        ['u_size', '2f', [p.width, p.height]],
      ]);
      gl.bindBuffer(gl.ARRAY_BUFFER, p.cornerBuffer);
      gl.enableVertexAttribArray(0);
      gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
      gl.disable(gl.DEPTH_TEST);
      gl.disable(gl.CULL_FACE);
      gl.depthMask(false);
      gl.enable(gl.BLEND);
      gl.blendFuncSeparate(gl.ONE, gl.ONE_MINUS_SRC_ALPHA, gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
      gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    },
  },

  // 0 when the page can peel; 1 when WebGL lacks depth textures.
  webPeelingLacksDepthTextures__deps: ['$webPeeling'],
  webPeelingLacksDepthTextures: function() {
    return GLctx.getExtension('WEBGL_depth_texture') ? 0 : 1;
  },

  // Peel peel of peels of a width x height frame into a layer of its own: the unit sphere's
  // strips (vertexCount vertices, strip a strip, 3 floats each, at vertices, uploaded when they
  // change), the opaque sphere (first of count spheres) drawn into the depth buffer alone, then
  // the translucent ones (the rest) keeping the nearest surface behind the last peel by bias.
  // alone: the canvas then shows the layer alone, over white.
  webPeelLayer__deps: ['$webPeeling', '$GLImmediate', '$GLEmulation'],
  webPeelLayer: function(peel, peels, width, height, spheres, count, vertices, vertexCount, strip,
                         bias, alone) {
    const gl = GLctx, p = webPeeling;
    const state = p.saved();
    const viewport = state.viewport;
    p.prepare(width, height, peels);
    if (p.verticesUploaded !== vertices) {
      gl.bindBuffer(gl.ARRAY_BUFFER, p.sphereBuffer);
      const first = vertices >> 2;
      gl.bufferData(gl.ARRAY_BUFFER, HEAPF32.subarray(first, first + 3 * vertexCount),
                    gl.STATIC_DRAW);
      p.verticesUploaded = vertices;
    }
    const records = [];
    for (let i = 0; i < count; ++i) records.push(HEAPF32.subarray((spheres >> 2) + 8 * i,
                                                                  (spheres >> 2) + 8 * i + 8));

    gl.bindFramebuffer(gl.FRAMEBUFFER, p.framebuffer);
    gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D,
                            p.layers[peel - 1], 0);
    gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.DEPTH_ATTACHMENT, gl.TEXTURE_2D,
                            p.depths[peel % 2], 0);
    if (gl.checkFramebufferStatus(gl.FRAMEBUFFER) !== gl.FRAMEBUFFER_COMPLETE)
      throw new Error('the peel\'s framebuffer is not complete');
    gl.viewport(0, 0, p.width, p.height);
    gl.disable(gl.SCISSOR_TEST);
    gl.disable(gl.STENCIL_TEST);
    gl.disable(gl.BLEND);
    gl.disable(gl.CULL_FACE);
    gl.enable(gl.DEPTH_TEST);
    gl.depthFunc(gl.LESS);
    gl.depthMask(true);
    gl.colorMask(true, true, true, true);
    gl.clearColor(0, 0, 0, 0);
    gl.clearDepth(1);
    gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);

    gl.useProgram(p.peelProgram);
    gl.activeTexture(gl.TEXTURE0);
    gl.bindTexture(gl.TEXTURE_2D, p.depths[(peel + 1) % 2]);
    p.uniforms(p.peelProgram, [
      ['u_lastPeel', '1i', [0]],
      ['u_size', '2f', [p.width, p.height]],
      ['u_bias', '1f', [bias]],
    ]);
    // The opaque sphere's depth, which hides what lies behind it; then the translucent spheres,
    // beyond the last peel from the second peel on.
    gl.colorMask(false, false, false, false);
    p.uniforms(p.peelProgram, [['u_first', '1i', [1]]]);
    p.drawSpheres(records.slice(0, 1), strip, vertexCount, false);
    gl.colorMask(true, true, true, true);
    p.uniforms(p.peelProgram, [['u_first', '1i', [peel === 1 ? 1 : 0]]]);
    p.drawSpheres(records.slice(1), strip, vertexCount, true);

    gl.bindFramebuffer(gl.FRAMEBUFFER, state.framebuffer);
    if (alone) {
      gl.viewport(...viewport);
      gl.colorMask(true, true, true, true);
      gl.clearColor(1, 1, 1, 1);
      gl.clear(gl.COLOR_BUFFER_BIT);
      p.compositeLayer(peel, viewport);
    }
    p.restore(state);
  },

  // Layers peels down to 1 blended over what the canvas holds, farthest first.
  webPeelComposite__deps: ['$webPeeling'],
  webPeelComposite: function(peels) {
    const p = webPeeling;
    const state = p.saved();
    GLctx.viewport(...state.viewport);
    for (let peel = peels; peel >= 1; --peel) p.compositeLayer(peel, state.viewport);
    p.restore(state);
  },
});
