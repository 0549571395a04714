// TriggerType: which end of a parking place a zone marks.
#pragma once

enum class TriggerType { Front = 0, Back = 1 };
