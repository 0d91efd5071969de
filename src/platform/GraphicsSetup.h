#pragma once
// What the process must settle before its QApplication exists.
namespace GraphicsSetup {
// WebEngine needs shared OpenGL contexts. The browser windows draw through Qt Quick, whose
// software renderer needs no OpenGL context per window: under a plain X server that saves about
// 45 MB and the llvmpipe threads.
void beforeApplication();
}  // namespace GraphicsSetup

namespace ClockSetup {
// The news tick reads the local clock 40 times a second. With TZ unset, the C library looks up
// the zone file's status on every local-time conversion; naming the system zone file once
// spares that (a change of the machine's zone is then seen at the next start).
void beforeApplication();
}  // namespace ClockSetup
