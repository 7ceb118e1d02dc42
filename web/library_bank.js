// JavaScript the game calls from C (linked with --js-library).
mergeInto(LibraryManager.library, {
  // Before the GL context is made: the canvas keeps its pixels between
  // frames, so a frame may redraw only the part that changed.
  bank_web_keep_drawing_buffer__deps: ['$EGL'],
  bank_web_keep_drawing_buffer: function() {
    EGL.contextAttributes.preserveDrawingBuffer = true;
    return 1;
  },
});
