// The model's services of the 3D animation plots and the movie recorder.
#pragma once

struct ModelServices;

void AddAnimationServices(ModelServices& services);
