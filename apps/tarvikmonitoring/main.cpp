#include "gateservice.h"

int main(int argc, char** argv)
{
    GateService service(argc, argv);
    return service.exec();
}
