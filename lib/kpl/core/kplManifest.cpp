/*
 * Builds the themed-controls manifest and places it beside the program: ApplicationsManifest gives
 * the file name, ManifestText assembles the XML from the program's version record, and UseManifest
 * either writes that text or deletes the file.
 */
#include "kpl/core/kplManifest.h"

#include "kpl/core/VerInfo.h"
#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplHooks.h"
#include "kpl/core/kplLib.h"

#include <cstdio>

namespace kpl {

std::string ApplicationsManifest()
{
    return AppPath(false) + Hooks().ProgramName() + ".manifest";
}

std::string ManifestText()
{
    const TVerInfoRes info;
    // CR LF ends every line, including the last, so the text always ends with "\r\n".
    const char* eol = "\r\n";
    std::string s;
    auto line = [&](const std::string& text) { s += text + eol; };
    line("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");
    line("<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">");
    line("  <assemblyIdentity");
    line("    version=\"1.0.0.0\"");
    line("    processorArchitecture=\"*\"");
    // The identity name is company, product and internal name joined by dots; empty version fields
    // still leave their dots, so all three empty gives "..".
    line("    name=\"" + info.GetPreDefKeyString(viCompanyName) + "." +
         info.GetPreDefKeyString(viProductName) + "." + info.GetPreDefKeyString(viInternalName) +
         "\"");
    line("    type=\"win32\"");
    line("  />");
    line("  <description>" + info.GetPreDefKeyString(viFileDescription) + "</description>");
    line("  <dependency>");
    line("    <dependentAssembly>");
    line("      <assemblyIdentity");
    line("      type=\"win32\"");
    line("      name=\"Microsoft.Windows.Common-Controls\"");
    line("      version=\"6.0.0.0\"");
    line("      processorArchitecture=\"*\"");
    line("      publicKeyToken=\"6595b64144ccf1df\"");
    line("      language=\"*\"");
    line("      />");
    line("    </dependentAssembly>");
    line("  </dependency>");
    line("</assembly>");
    return s;
}

bool UseManifest(bool turnOn)
{
    const std::string name = ApplicationsManifest();
    if (turnOn)
        return WriteFileAtomic(name, ManifestText());
    std::remove(name.c_str()); // a missing file or a failed delete is no error
    return true;
}

} // namespace kpl
