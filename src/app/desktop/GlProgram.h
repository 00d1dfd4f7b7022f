#pragma once

namespace App::Desktop {

// Compiles and links a vertex and a fragment shader into a program. Throws
// std::runtime_error with the driver's log, naming `what`, when either fails; nothing is
// left behind then.
unsigned LinkGlProgram(const char* vertexSource, const char* fragmentSource, const char* what);

}  // namespace App::Desktop
