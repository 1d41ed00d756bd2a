// Application singleton bookkeeping.
#include "engine/core/Application.h"

namespace engine {
namespace {
// Tracks the latest constructed application for getInstance; destroying an older one leaves the
// pointer to the newer in place.
Application* g_instance = nullptr;
}

Application::Application() {
    g_instance = this;
}
Application::~Application() {
    if (g_instance == this) g_instance = nullptr;
}
Application* Application::getInstance() {
    return g_instance;
}

}  // namespace engine
