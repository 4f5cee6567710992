#include "interactiveservice.h"

#include <procwardenresources.h>

int main(int argc, char** argv)
{
    initProcwardenResources();
    InteractiveService service(argc, argv);
    return service.exec();
}
