/*
 * Installs libjpeg error callbacks that format the message and longjmp back to the setjmp in
 * RunJpegStep, which then reports the failure as false; JpegStepOrThrow turns that into an
 * exception.
 */
#include "jpeg/JpegGuard.h"

#include <cstring>
#include <stdexcept>

namespace {

[[noreturn]] void ErrorExit(j_common_ptr info) {
  auto* err = reinterpret_cast<JpegErrorManager*>(info->err);
  (*info->err->format_message)(info, err->message);
  std::longjmp(err->jump, 1);
}

void EmitMessage(j_common_ptr info, int level) {
  if (level < 0) ErrorExit(info);  // trace messages (level >= 0) are of no interest
}

void OutputMessage(j_common_ptr) {}

}  // namespace

void InstallJpegErrors(jpeg_common_struct& info, JpegErrorManager& err) {
  info.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = ErrorExit;
  err.pub.emit_message = EmitMessage;
  err.pub.output_message = OutputMessage;
  err.message[0] = '\0';
}

bool RunJpegStep(JpegErrorManager& err, void (*step)(void*), void* arg) {
  // setjmp returns 0 on the direct call and 1 when ErrorExit jumps back, so a nonzero value means
  // the step failed.
  if (setjmp(err.jump) != 0) return false;
  step(arg);
  return true;
}

void JpegStepOrThrow(JpegErrorManager& err, void (*step)(void*), void* arg) {
  if (!RunJpegStep(err, step, arg)) throw std::runtime_error(err.message);
}
