#pragma once

#include "ravlet/cmdline/text/help.hpp"
