/* %SUBMODEL_NAME%: %NUMBER_STATES% states integrated with %INTEGRATION_METHOD_NAME%, step %TIME_STEP_SIZE% */
#include <stdio.h>

/* Integrates the filled-in equations from time 0 to the finish time with a fixed step and writes
   the states to result.txt, one line per time point. Rates fills f from y, and either an Euler or
   a fourth-order Runge-Kutta step then moves y on. */
#define NUMBER_STATES %NUMBER_STATES%

static const double %XX_PARAMETER_ARRAY_NAME%[] = {%PARAMETER_VALUES%};

static void Rates(const double *%XX_STATE_ARRAY_NAME%, double *%XX_RATE_ARRAY_NAME%) {
%EQUATIONS%
}

int main(void) {
    const double h = %TIME_STEP_SIZE%, finish = %FINISH_TIME%;
    /* Adding 0.5 rounds to the nearest count, so a quotient of 9.9999 gives 10 steps, not 9. */
    const long steps = (long)(finish / h + 0.5);
    double y[NUMBER_STATES] = {%INITIAL_VALUES%}, f[NUMBER_STATES];
    FILE *out = fopen("result.txt", "w");
    if (!out) return 1;
    for (long n = 0; n <= steps; ++n) {
        for (int i = 0; i < NUMBER_STATES; ++i) fprintf(out, i ? " %.17g" : "%.17g", y[i]);
        fputc('\n', out);
        /* The last state is written, but no step goes past it. */
        if (n == steps) break;
        Rates(y, f);
%IF%%eq(INTEGRATION_METHOD_NAME, Euler)%
        for (int i = 0; i < NUMBER_STATES; ++i) y[i] = f[i] * h + y[i];
%ELSE%
        double y0[NUMBER_STATES], k1[NUMBER_STATES], k2[NUMBER_STATES], k3[NUMBER_STATES];
        for (int i = 0; i < NUMBER_STATES; ++i) {
            y0[i] = y[i];
            k1[i] = f[i] * h;
            y[i] = k1[i] * 0.5 + y0[i];
        }
        Rates(y, f);
        for (int i = 0; i < NUMBER_STATES; ++i) {
            k2[i] = f[i] * h;
            y[i] = k2[i] * 0.5 + y0[i];
        }
        Rates(y, f);
        for (int i = 0; i < NUMBER_STATES; ++i) {
            k3[i] = f[i] * h;
            y[i] = y0[i] + k3[i];
        }
        Rates(y, f);
        /* Classic weights 1, 2, 2, 1 over 6. */
        for (int i = 0; i < NUMBER_STATES; ++i)
            y[i] = (k1[i] + k2[i] + k2[i] + k3[i] + k3[i] + f[i] * h) * (1.0 / 6.0) + y0[i];
%ENDIF%
    }
    return fclose(out) == 0 ? 0 : 1;
}
