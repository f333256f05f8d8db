#!/usr/bin/env python3
"""Generates the program's assets that are not committed: the vehicles'
models, pictures and sounds, the shared cab parts and the direct-current
twin of the sample route, into data/.

The build runs it whenever a script under tools/ changes (see the "assets"
target in CMakeLists.txt); run it by hand with the painter built:

    tools/make_assets.py --painter build/bin/painter --out data

Every generator is deterministic, so a run rewrites the same files. Each
generator module below has generate(out_dir, batch), where batch collects the
pictures for the painter.
"""

import argparse
import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from assetkit.paint import Batch  # noqa: E402

# Generator modules under tools/, in the order they run.
GENERATORS = ["cab_parts", "panel_pictures", "chs4_models", "chs4_pictures", "chs4_sounds", "make_klub_assets",
              "m62_models", "m62_pictures", "m62_sounds", "chs8_models",
              "chs8_pictures", "chs8_sounds", "chs4kvr_models", "chs4kvr_pictures", "chs4kvr_sounds",
              "chs4t_models", "chs4t_pictures", "chs4t_sounds",
              "tep70_models", "tep70_pictures", "tep70_sounds", "ed4m_models", "ed9m_models",
              "chs7_models", "chs7_pictures",
              "es5k_models", "es5k_pictures", "vl80t_models", "vl80t_pictures", "vl80t_sounds",
              "vl82_models", "vl82_pictures", "vl82_sounds", "chs2k_models", "chs2k_pictures", "chs2k_sounds",
              "te10u_models", "te10u_pictures", "te10u_sounds",
              "ep1m_models", "ep1m_pictures",
              "shared_vehicle_files", "dc_route"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--painter", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    out = os.path.abspath(args.out)
    for name in GENERATORS:
        module = importlib.import_module(name)
        batch = Batch(os.path.abspath(args.painter))
        module.generate(out, batch)
        batch.flush()


if __name__ == "__main__":
    main()
