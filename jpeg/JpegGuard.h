#pragma once

// libjpeg reports errors through a callback that must not return. Ours longjmps back to
// the guarded step that made the call, and the caller turns the message into an exception.
// Warnings (corrupt data, a file that ends early) count as errors: a damaged picture is
// refused rather than shown half grey.

// clang-format off
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared before it
#include <jpeglib.h>
// clang-format on

struct JpegErrorManager {
  jpeg_error_mgr pub;  // first, so that libjpeg's pointer to it is a pointer to us
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// Points info's error handling at err. Call before jpeg_create_*.
void InstallJpegErrors(jpeg_common_struct& info, JpegErrorManager& err);

// Runs step(arg). Returns false if libjpeg reported an error meanwhile; err.message then
// holds libjpeg's text. A step must own nothing that needs destroying: when libjpeg fails,
// the step is left by longjmp.
bool RunJpegStep(JpegErrorManager& err, void (*step)(void*), void* arg);

// Runs step(arg) and throws std::runtime_error with libjpeg's message if it failed.
void JpegStepOrThrow(JpegErrorManager& err, void (*step)(void*), void* arg);
