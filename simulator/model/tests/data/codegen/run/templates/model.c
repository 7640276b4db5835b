/* %TEMPLATENAME% of %SUBMODEL_NAME%, integrated with %INTEGRATION_METHOD_NAME% */
%IF%%NUMBER_INPUTS%
#define INPUTS %NUMBER_INPUTS%
%ELSE%
#define INPUTS 0
%ENDIF%
static const double timeStep = %TIME_STEP_SIZE%;
static const char *const method = "%INTEGRATION_METHOD_NAME%";

/* Returns 0 only for two inputs, a positive time step and a method name that begins with R. */
int %MODEL_PREFIX%main(void) { return INPUTS == 2 && timeStep > 0.0 && method[0] == 'R' ? 0 : 1; }

int main(void) { return %MODEL_PREFIX%main(); }
