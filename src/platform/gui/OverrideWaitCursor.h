#pragma once

#include "platform/core/Services.h"

// The application's override cursor, nested calls counted; for the main frame to install.
IWaitCursor& OverrideWaitCursor();
