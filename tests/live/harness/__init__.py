"""The live desktops korvex is tried on, and the probes that look at them:
the harness of the live tests, which the benchmarks use too."""
