// Football Zolvane: keeps one American-football season, computes records, standings and
// rankings.

#include "pages/AllPages.h"
#include "shell/app/ZlvProgram.h"

int main(int argc, char** argv)
{
    zlv::InstallPageFrames();
    return zlv::RunZlv(argc, argv);
}
