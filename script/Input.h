#pragma once

class TForm1;
struct ScriptEvent;

// Hands a script's input to the game: the mouse, the frame's width, the window's close.
// Returns false for the lines that are no input (dismiss, dump, frame, stall): those the
// runner answers itself.
bool ApplyInput(TForm1& form, const ScriptEvent& ev);
