#include "platform/ProcessUser.h"

#include <unistd.h>

bool RunningAsRoot() {
    return geteuid() == 0;
}
