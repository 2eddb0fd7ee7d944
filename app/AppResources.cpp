#include "AppResources.h"

#include <QtGlobal>

// Outside any namespace, as the resource compiler's initialiser requires.
static void InitKinfolioResources() {
    Q_INIT_RESOURCE(kinfolio);
}

namespace app_resources {

void Ensure() {
    static const bool registered = (InitKinfolioResources(), true);
    (void)registered;
}

} // namespace app_resources
