#pragma once
// The themed-controls manifest beside the program: written when the themed look is switched
// on, deleted when it is switched off.

#include <string>

namespace kpl {

// The manifest's full name: the program file's full name + ".manifest".
std::string ApplicationsManifest();

// The manifest's text (CR LF line ends), from the program's version record.
std::string ManifestText();

// With turnOn writes the manifest (replacing any earlier one), else deletes it (a missing file
// is no error). Returns false when the file could not be written; never throws, so a
// write-protected program folder does not stop the program.
bool UseManifest(bool turnOn);

} // namespace kpl
