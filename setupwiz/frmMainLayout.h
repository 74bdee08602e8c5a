// The wizard window's properties and control table.
#pragma once

#include "platform/FormSpec.h"

platform::FormSpec frmMainLayout();
