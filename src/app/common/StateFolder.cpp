/*
 * Names the program's folder under the state base; it creates nothing on disk.
 */
#include "app/common/StateFolder.h"

#include "app/common/UserFolder.h"

namespace tessaril::StateFolder {

std::string path() {
    return userFolder("XDG_STATE_HOME", ".local/state") + "/tessaril";
}

}  // namespace tessaril::StateFolder
