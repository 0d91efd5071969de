#pragma once
// What the process must settle before its QApplication exists, for the WebEngine pages.
namespace GraphicsSetup {
// WebEngine needs shared OpenGL contexts. The browser windows draw through Qt Quick, whose
// software renderer needs no OpenGL context per window: under a plain X server that saves about
// 45 MB and the llvmpipe threads.
void beforeApplication();
}  // namespace GraphicsSetup
