//# allFunctionsCalledOnLoad
// The line above tells Chromium that the page calls this file's functions as it starts: it
// compiles them on the thread that reads the file in, not one by one on the page's main
// thread during the first frame. Emscripten puts this file at the very top of gavchik.js.
