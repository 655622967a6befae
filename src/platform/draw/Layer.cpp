// Layer.cpp: the plain layer, a node that draws nothing of its own.
#include "platform/draw/Layer.h"

namespace platform {

std::shared_ptr<Layer> Layer::create() {
    return createNode<Layer>();
}

}  // namespace platform
