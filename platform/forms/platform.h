#pragma once
#include "platform/forms/form_host.h"
#include "platform/forms/services.h"
#include "platform/forms/types.h"

namespace forms {

// Everything outside the model that a program with forms needs: the host
// of its forms and every service. TestPlatform scripts it; the Qt layer
// shows real windows. Code that shows no form asks for the services it
// uses alone (MessageService, ClockService...).
class Platform : public Services, public FormHost {};

}  // namespace forms
