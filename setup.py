# SPDX-License-Identifier: MIT
"""import gridora, built by CMake (python/CMakeLists.txt) for the Python
that runs this; see pyproject.toml."""
import os
import pathlib
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = pathlib.Path(__file__).resolve().parent
# The one version, in CMakeLists.txt's project().
VERSION = re.search(r"project\(gridora VERSION ([0-9.]+)", (ROOT / "CMakeLists.txt").read_text())[1]


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        build = pathlib.Path(self.build_temp).resolve() / "cmake"
        subprocess.run(
            ["cmake", "-S", str(ROOT), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
             "-DGRIDORA_BUILD_UI=OFF", "-DGRIDORA_BUILD_TESTS=OFF", "-DGRIDORA_BUILD_BENCH=OFF",
             "-DGRIDORA_BUILD_PYTHON=ON", f"-DPython_EXECUTABLE={sys.executable}"],
            check=True)
        subprocess.run(["cmake", "--build", str(build), "--target", "gridora_python", "--parallel",
                        str(os.cpu_count() or 1)], check=True)
        built = next((build / "python" / "module").glob("gridora*.so"))
        target = pathlib.Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, target)


setup(
    name="gridora",
    version=VERSION,
    description="Tile maps as numpy arrays, the same as gridora-matrix makes",
    license="MIT",
    python_requires=">=3.9",
    install_requires=["numpy"],
    ext_modules=[Extension("gridora", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
)
