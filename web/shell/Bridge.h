#pragma once

// What the page's script (bridge.js) does for the game's shell.
extern "C" {
// Copies a rectangle of the client area, RGBA row by row with `stride` pixels a row, to
// the canvas.
void gavchik_page_draw(const void* rgba, int stride, int height, int x, int y, int w, int h);
// The picture changed: the page calls gavchik_draw in its next animation frame.
void gavchik_page_changed(void);
// The client area is now this big, in game pixels; the canvas follows.
void gavchik_page_resize(int width, int height);
// Opens a modal box above the open ones; the page calls gavchik_dismiss when the player
// answers it.
void gavchik_page_open_box(const char* text, int length, int isError);
// 0 the arrow, 1 the cross-hair, 2 the pointing hand.
void gavchik_page_cursor(int shape);
// The hint box: shown with its text by the client pixel x, y, or hidden.
void gavchik_page_hint(int visible, const char* text, int length, int x, int y);
// The game has ended: nothing of it runs any more.
void gavchik_page_ended(void);
}
