#include "protocol/startup.h"

namespace tarnwick {

// Placeholder until the data files and tables are loaded here.
StartUpResult startUp(Engine&) { return {}; }

}  // namespace tarnwick
