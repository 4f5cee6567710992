#include "cmdscreenshot.h"
#include "interactiveservice.h"

#include <common/rootaccess.h>

#include <procwardenresources.h>

int main(int argc, char** argv)
{
    RootAccess::restrictNewFiles();
    // The screen-shot worker runs this binary again in the user's session.
    if (argc > 1 && qstrcmp(argv[1], CmdScreenShot::CaptureArgument) == 0)
        return CmdScreenShot::captureMain(argc, argv);
    initProcwardenResources();
    InteractiveService service(argc, argv);
    return service.exec();
}
