// The shell's calls into the page: each hands over to the page object that page.js
// gives the module as Module.page.
mergeInto(LibraryManager.library, {
  gavchik_page_draw: function (rgba, stride, height, x, y, w, h) {
    Module['page'].draw(HEAPU8, rgba, stride, height, x, y, w, h);
  },
  gavchik_page_changed: function () {
    Module['page'].changed();
  },
  gavchik_page_resize: function (width, height) {
    Module['page'].resize(width, height);
  },
  gavchik_page_open_box: function (text, length, isError) {
    Module['page'].openBox(UTF8ArrayToString(HEAPU8, text, length), !!isError);
  },
  gavchik_page_cursor: function (shape) {
    Module['page'].cursor(shape);
  },
  gavchik_page_hint: function (visible, text, length, x, y) {
    Module['page'].hint(!!visible, UTF8ArrayToString(HEAPU8, text, length), x, y);
  },
  gavchik_page_ended: function () {
    Module['page'].ended();
  },
});
