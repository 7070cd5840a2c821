// How an AnimatedCounter writes its number.
#pragma once

enum class AnimatedCounterType : int { Int = 0, Time = 1 };
